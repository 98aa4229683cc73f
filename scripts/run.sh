#!/usr/bin/env bash
# Builds the program and starts it on the demo database. The demo's files (database, Osmirel.INI, BASES.TXT)
# are put into the program's data folder only when missing, so changes made to them survive the next start.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset dev -DBRENVAT_TESTS=OFF
cmake --build --preset dev --target brenvat brenvat-demo-files
build/dev/app/brenvat-demo-files
exec build/dev/app/brenvat "$@"
