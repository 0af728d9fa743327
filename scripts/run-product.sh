#!/usr/bin/env bash
# Starts the main program from the product folder.
set -euo pipefail
exec "$1/Orlenta"
