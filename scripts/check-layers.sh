#!/usr/bin/env bash
# Fails when a source file includes a header of a layer above its own or of a sibling layer, or when a
# library's CMake target does not link exactly the libraries whose headers it includes.
#
# The layers are the lines of BRENVAT_FOLDERS in the top-level CMakeLists.txt, lowest first; folders on
# one line are siblings and may not include each other. src/<folder>, tests/<folder> and bench/<folder>
# take the folder's layer (a benchmark folder is named by the last part of the folder's name), app/,
# tests/e2e and tests/fuzz sit above everything, tests may also include tests/support.
# Allowed exceptions are listed in scripts/layer-exceptions.txt, one "<file> <included header>  # reason"
# per line.
set -euo pipefail
cd "$(dirname "$0")/.."

layers=$(awk '/^set\(BRENVAT_FOLDERS/ { inside = 1; next }
              inside { line = $0; sub(/#.*/, "", line); end = sub(/\).*/, "", line)
                       if (line ~ /[^ \t]/) print line; if (end) exit }' CMakeLists.txt)
[ -n "$layers" ] || { echo "check-layers: no BRENVAT_FOLDERS list in CMakeLists.txt" >&2; exit 2; }

exceptions=scripts/layer-exceptions.txt

# One "file<TAB>header" line per quoted include of our sources, tests and benchmarks.
includes() {
    grep -rHE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' --include='*.cpp' --include='*.h' \
        src app tests bench 2>/dev/null |
        sed -E 's/^([^:]+):[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)".*/\1\t\2/'
}
all=$(includes)

echo "$all" | awk -v layers="$layers" -v exceptions="$exceptions" '
BEGIN {
    FS = "\t"
    n = split(layers, rows, "\n")
    for (r = 1; r <= n; ++r) {
        m = split(rows[r], folders, /[ \t]+/)
        for (f = 1; f <= m; ++f)
            if (folders[f] != "") rank[folders[f]] = r
    }
    rank["app"] = n + 1
    while ((getline line < exceptions) > 0) {
        if (line ~ /^[ \t]*(#|$)/) continue
        split(line, part, /[ \t]+/)
        allowed[part[1] "\t" part[2]] = 1
    }
}
# Benchmarks are named by the folder'"'"'s last part (bench/ado for platform/ado).
function benchFolder(path,    name, f) {
    name = path; sub(/\/.*/, "", name)
    for (f in rank)
        if (f == name || f ~ ("/" name "$")) return f
    return ""
}
# The layer folder a path lies in: the longest known folder that starts it.
function folderOf(path,    best, f) {
    best = ""
    for (f in rank)
        if (index(path, f "/") == 1 && length(f) > length(best)) best = f
    return best
}
{
    file = $1; header = $2
    if (header !~ /\//) next                       # a file of the same folder
    tree = file; sub(/\/.*/, "", tree)             # src, app, tests or bench
    rest = substr(file, length(tree) + 2)
    own = tree == "app" ? "app" : tree == "bench" ? benchFolder(rest) : folderOf(rest)
    if (tree == "tests" && index(file, "tests/support/") == 1) own = "support"
    if (tree == "tests" && index(file, "tests/fuzz/") == 1) own = "app"   # fuzz targets drive several layers
    if (tree == "tests" && index(file, "tests/e2e/") == 1) own = "app"    # the whole program, as app/ wires it
    if (tree == "tests" && index(header, "support/") == 1) next
    target = folderOf(header)
    if (target == "") {
        printf "%s: \"%s\" lies in no folder of BRENVAT_FOLDERS\n", file, header; bad = 1; next
    }
    if (own == "") {
        printf "%s: the file lies in no folder of BRENVAT_FOLDERS\n", file; bad = 1; next
    }
    if (own == "support") own = target             # test support may use what it needs
    if (target == own || rank[target] < rank[own] || ((file "\t" header) in allowed)) next
    printf "%s: \"%s\" goes %s (%s is not below %s)\n", file, header,
           rank[target] == rank[own] ? "sideways" : "up", target, own
    bad = 1
}
END { exit bad }
' || status=1

# Each library links the libraries of the folders its files include, and no others.
target_of() { echo "brenvat_${1##*/}"; }
known=$(for f in $layers; do target_of "$f"; done)
# "<folder of the including file> <target of the included folder>" for every include across folders.
used=$(echo "$all" | awk -F'\t' -v layers="$layers" '
    BEGIN { n = split(layers, f, /[ \t\n]+/) }
    {
        from = index($1, "app/") == 1 ? "app" : ""
        for (i = 1; i <= n; ++i)
            if (f[i] != "" && index($1, "src/" f[i] "/") == 1) from = f[i]
        if (from == "") next
        for (i = 1; i <= n; ++i)
            if (f[i] != "" && index($2, f[i] "/") == 1) { to = f[i]; sub(/.*\//, "", to); print from, "brenvat_" to }
    }' | sort -u)
for folder in $layers app; do
    dir=src/$folder
    [ "$folder" = app ] && dir=app
    cmake_file=$dir/CMakeLists.txt
    [ -f "$cmake_file" ] || continue
    own=$(target_of "$folder")
    wanted=$(echo "$used" | awk -v f="$folder" -v own="$own" '$1 == f && $2 != own { print $2 }')
    linked=$(grep -oE 'brenvat_[a-z0-9_]+' "$cmake_file" | grep -xF "$known" | grep -vx "$own" | sort -u || true)
    if [ "$wanted" != "$linked" ]; then
        echo "$cmake_file: links [$(echo $linked)] but its files include [$(echo $wanted)]"
        status=1
    fi
done

exit "${status:-0}"
