#!/usr/bin/env bash
# Builds the program and starts it on the demo database. The demo's files (database, Osmirel.INI, BASES.TXT)
# are put into the program's data folder only when missing, so changes made to them survive the next start.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
# Configured once: the build itself reruns CMake when a CMakeLists.txt changes, and configuring again with other
# options would make the next test build redo work.
[ -f build/dev/build.ninja ] || cmake --preset dev
cmake --build --preset dev --target brenvat brenvat-demo-files
build/dev/app/brenvat-demo-files
exec build/dev/app/brenvat "$@"
