#!/usr/bin/env bash
# Runs every benchmark; each prints lines "NAME MEDIAN_MS ms".
set -euo pipefail
build="$1"
for b in "$build"/bench/bench_*; do
  [ -f "$b" ] && [ -x "$b" ] || continue
  QT_QPA_PLATFORM=offscreen "$b"
done
