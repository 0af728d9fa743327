# The two ways in: `make run` builds the product folder and starts Orlenta; `make test` builds
# everything and runs the whole test suite. Both install missing Debian packages first.
# `make install` builds only the programs, optimised, in their own folder ($(INSTALL_BUILD)), and
# puts them stripped into the user's menu (PREFIX, ~/.local by default);
# `make uninstall` removes it again and keeps the user's agenda, options, greetings and backups.
BUILD ?= build
INSTALL_BUILD ?= build-instalar
JOBS ?= $(shell nproc)
PREFIX ?= $(HOME)/.local

.PHONY: deps configure build run test install uninstall bench fuzz clean

deps:
	./scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: configure
	cmake --build $(BUILD) -j$(JOBS)

run: build
	./scripts/run-product.sh $(BUILD)/producto

test: build
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS)

install: deps
	cmake -S . -B $(INSTALL_BUILD) -DCMAKE_BUILD_TYPE=Release -DQUENDAL_BUILD_TESTS=OFF
	cmake --build $(INSTALL_BUILD) -j$(JOBS)
	cmake --install $(INSTALL_BUILD) --prefix "$(PREFIX)" --strip

uninstall:
	cmake -DPREFIX="$(PREFIX)" -P desktop/Desinstalar.cmake

bench: build
	./scripts/run-bench.sh $(BUILD)

fuzz:
	./scripts/install-deps.sh --fuzz
	./scripts/fuzz.sh $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD) $(INSTALL_BUILD) fuzz-build
