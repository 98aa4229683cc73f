#!/usr/bin/env bash
# Builds everything and runs every test, then the foundation tests under the sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/check-layers.sh
cmake --preset dev
cmake --build --preset dev
ctest --preset dev "$@"

# The foundation libraries once more under AddressSanitizer and UBSan: only what those labels need.
cmake --preset asan
cmake --build --preset asan --target test_core test_ado test_json test_report
ctest --preset asan -L '^(ado|core|json|report)$'
