#!/usr/bin/env bash
# Builds the fuzz targets with clang (ASan + UBSan) and runs each for the given seconds
# (default 600), all at once; crashes land in fuzz-build/crashes/.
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
printf '05/03/1980' > fuzz-build/corpus/fechas/nacimiento
printf '21 - Septiembre' > fuzz-build/corpus/fechas/santo
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
status=0
fuzz-build/fuzz_perfil -max_total_time="$seconds" -max_len=4096 -artifact_prefix=fuzz-build/crashes/ \
  fuzz-build/corpus/perfil > fuzz-build/perfil.log 2>&1 &
p1=$!
fuzz-build/fuzz_fechas -max_total_time="$seconds" -max_len=64 -artifact_prefix=fuzz-build/crashes/ \
  fuzz-build/corpus/fechas > fuzz-build/fechas.log 2>&1 &
p2=$!
fuzz-build/fuzz_vcard -max_total_time="$seconds" -max_len=4096 -artifact_prefix=fuzz-build/crashes/ \
  fuzz-build/corpus/vcard > fuzz-build/vcard.log 2>&1 &
p3=$!
fuzz-build/fuzz_csv -max_total_time="$seconds" -max_len=4096 -artifact_prefix=fuzz-build/crashes/ \
  fuzz-build/corpus/csv > fuzz-build/csv.log 2>&1 &
p4=$!
wait $p1 || status=1
wait $p2 || status=1
wait $p3 || status=1
wait $p4 || status=1
tail -n 3 fuzz-build/perfil.log fuzz-build/fechas.log fuzz-build/vcard.log fuzz-build/csv.log
exit $status
