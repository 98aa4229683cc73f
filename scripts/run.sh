#!/usr/bin/env bash
# Builds the program and starts it on the demo database.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset dev -DBRENVAT_TESTS=OFF
cmake --build --preset dev --target brenvat
exec build/dev/app/brenvat "$@"
