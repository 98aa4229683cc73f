#!/usr/bin/env bash
# Builds demo/brenvat-demo.db from demo/schema.sql and demo/data.sql (configures and builds the
# dev preset's brenvat-demo-db tool first).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
cmake --preset dev >/dev/null
cmake --build --preset dev --target brenvat_demo_db
./build/dev/src/platform/ado/brenvat-demo-db "${1:-$root/demo/brenvat-demo.db}"
