#!/usr/bin/env bash
# Builds the fuzz targets with clang (ASan + UBSan) and runs each for the given seconds
# (default 600), all at once; crashes land in fuzz-build/crashes/. Each starts from its seed
# corpus fuzz/corpus/<name>/ (replayed by the ordinary test suite) and grows its own copy in
# fuzz-build/corpus/<name>/; a crash, once fixed, is added to the seed corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-600}"
cmake -S . -B fuzz-build -DQUENDAL_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++-14 >/dev/null
cmake --build fuzz-build -j"$(nproc)"
mkdir -p fuzz-build/crashes fuzz-build/corpus/perfil fuzz-build/corpus/fechas fuzz-build/corpus/vcard fuzz-build/corpus/csv
cp tests/data/interchange/*.vcf fuzz-build/corpus/vcard/ 2>/dev/null || true
cp tests/data/interchange/*.csv fuzz-build/corpus/csv/ 2>/dev/null || true
cp tests/data/core/*.ini fuzz-build/corpus/perfil/ 2>/dev/null || true
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
status=0
pids=()
# Target and longest input: the dates are short texts, the other files a few kilobytes.
for objetivo in perfil:4096 fechas:64 vcard:4096 csv:4096; do
  nombre="${objetivo%%:*}"
  fuzz-build/fuzz_"$nombre" -max_total_time="$seconds" -max_len="${objetivo##*:}" \
    -artifact_prefix=fuzz-build/crashes/ fuzz-build/corpus/"$nombre" fuzz/corpus/"$nombre" \
    > fuzz-build/"$nombre".log 2>&1 &
  pids+=($!)
done
for pid in "${pids[@]}"; do
  wait "$pid" || status=1
done
tail -n 3 fuzz-build/perfil.log fuzz-build/fechas.log fuzz-build/vcard.log fuzz-build/csv.log
exit $status
