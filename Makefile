# The two ways in: `make run` builds the product folder and starts Orlenta; `make test` builds
# everything and runs the whole test suite. Both install missing Debian packages first.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: deps configure build run test bench fuzz clean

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

bench: build
	./scripts/run-bench.sh $(BUILD)

fuzz:
	./scripts/install-deps.sh --fuzz
	./scripts/fuzz.sh $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD) fuzz-build
