#!/usr/bin/env bash
# Lays out the C++ sources by .clang-format: the files given, else every tracked .cpp and .h.
# With --check nothing changes; it shows what is not laid out and fails.
set -euo pipefail
command -v clang-format >/dev/null || { echo "format.sh: clang-format is missing (apt-get install clang-format)" >&2; exit 2; }
mode=(-i)
if [ "${1:-}" = --check ]; then
    mode=(--dry-run --Werror)
    shift
fi
if [ $# -eq 0 ]; then
    cd "$(dirname "$0")/.."
    mapfile -t files < <(git ls-files '*.cpp' '*.h')
    set -- "${files[@]}"
fi
clang-format --style=file "${mode[@]}" "$@"
