#!/usr/bin/env bash
# Builds the fuzz targets with clang (ASan + UBSan) and runs each for the given seconds
# (default 600), all at once; crashes land in fuzz-build/crashes/. Each starts from its seed
# corpus fuzz/corpus/<name>/ (replayed by the ordinary test suite) and grows its own copy in
# fuzz-build/corpus/<name>/; a crash, once fixed, is added to the seed corpus.
#
# `--grande` (before the seconds) runs the contact readers instead on large inputs, up to 1 MB,
# starting from a few hostile seeds made here (a field of blanks and quotes, a line folded at
# every few bytes, many tiny rows), with a budget for each input: 10 s (-timeout) and 1 GB of
# memory, no single allocation over 64 MB. The sanitizers make the readers 5 to 10 times slower
# than the plain build, which the replay's fuzz_grande_* tests hold to 1 s of CPU for such
# inputs; a reader whose work grows with the square of its input takes minutes here. Those
# inputs land in fuzz-build/crashes/grande/ as timeout-* or oom-*.
set -euo pipefail
cd "$(dirname "$0")/.."
grande=0
if [ "${1:-}" = "--grande" ]; then
  grande=1
  shift
fi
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

if [ "$grande" = 1 ]; then
  semillas=fuzz-build/grande/semillas
  mkdir -p "$semillas"/vcard "$semillas"/csv fuzz-build/grande/corpus/vcard fuzz-build/grande/corpus/csv \
    fuzz-build/crashes/grande
  # An unquoted field of blanks and quotes; 60 000 tiny rows; a property name folded at every
  # few bytes before its colon; a quoted-printable value cut by soft line breaks.
  awk 'BEGIN { printf "Nombre,Fecha de nacimiento\r\nx"; for (i = 0; i < 500000; i++) printf " \"";
               printf ",01/02/1980\r\n" }' > "$semillas"/csv/comillas_y_blancos.csv
  awk 'BEGIN { printf "Nombre,Fecha de nacimiento\r\n"; for (i = 0; i < 60000; i++) printf "n%d,1/2/1980\r\n", i }' \
    | head -c 1048576 > "$semillas"/csv/filas_pequenas.csv
  awk 'BEGIN { printf "BEGIN:VCARD\r\nVERSION:3.0\r\nFN"; for (i = 0; i < 250000; i++) printf "\r\n a";
               printf ":A\r\nBDAY:1980-02-01\r\nEND:VCARD\r\n" }' > "$semillas"/vcard/nombre_plegado.vcf
  awk 'BEGIN { printf "BEGIN:VCARD\r\nVERSION:2.1\r\nFN;ENCODING=QUOTED-PRINTABLE:A"; for (i = 0; i < 170000; i++) printf "=\r\n=E9";
               printf "\r\nBDAY:19800201\r\nEND:VCARD\r\n" }' > "$semillas"/vcard/qp_partido.vcf
  for nombre in vcard csv; do
    # -len_control=0: inputs as long as max_len from the start, not grown slowly from a few bytes.
    fuzz-build/fuzz_"$nombre" -max_total_time="$seconds" -max_len=1048576 -len_control=0 \
      -timeout=10 -rss_limit_mb=1024 -malloc_limit_mb=64 \
      -artifact_prefix=fuzz-build/crashes/grande/ fuzz-build/grande/corpus/"$nombre" "$semillas"/"$nombre" \
      fuzz/corpus/"$nombre" > fuzz-build/grande/"$nombre".log 2>&1 &
    pids+=($!)
  done
  for pid in "${pids[@]}"; do
    wait "$pid" || status=1
  done
  tail -n 3 fuzz-build/grande/vcard.log fuzz-build/grande/csv.log
  exit $status
fi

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
