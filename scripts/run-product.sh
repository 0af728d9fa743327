#!/usr/bin/env bash
# Starts the main program from the product folder. While a program is still to be built, the
# first one that exists of Orlenta, Ralvik and Migrelo is started instead.
set -euo pipefail
product="$1"
for program in Orlenta Ralvik Migrelo; do
  if [ -x "$product/$program" ]; then
    exec "$product/$program"
  fi
done
echo "No program has been built yet in $product." >&2
exit 1
