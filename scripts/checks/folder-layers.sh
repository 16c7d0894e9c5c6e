#!/usr/bin/env bash
# The game folders under src/ sit in layers, each including only the folders below it, so there is no
# include cycle between them and each can be read, built and tested on top of the ones below. The engine
# (src/platform) is below them all and is checked by engine-boundary.sh.
#
# The includes that still point up are listed in folder-layers.known, one "file -> folder" a line; the
# list may only shrink: an include that points up and is not listed fails, and so does a listed one that
# no longer points up (delete its line). --graph also prints the folder graph and its cycles.
set -euo pipefail
cd "$(dirname "$0")/../.."

# Bottom first.
layers="flow services progression levels age powers run gameend ui content app"
known=scripts/checks/folder-layers.known

actual=$(find src -mindepth 1 -maxdepth 1 -type d ! -name platform -printf '%f ' | tr ' ' '\n' | sort | xargs)
declared=$(echo "$layers" | tr ' ' '\n' | sort | xargs)
if [ "$actual" != "$declared" ]; then
  echo "the game folders ($actual) differ from the layers in $0 ($declared): give each folder its layer"
  exit 1
fi

{
  { grep -vE '^[[:space:]]*(#|$)' "$known" || true; } | sed 's/^/known /'
  grep -rnoE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"/]+/' src --include='*.h' --include='*.cpp' \
    | grep -v '^src/platform/' | sed 's/^/include /'
} | awk -v layers="$layers" -v graph="${1:-}" -v knownFile="$known" '
BEGIN { n = split(layers, list, " "); for (i = 1; i <= n; i++) rank[list[i]] = i }
$1 == "known" { sub(/^known /, ""); known[$0] = 1; next }
{
    sub(/^include /, "")
    split($0, path, "/"); from = path[2]
    file = $0; sub(/:.*/, "", file)
    to = $0; sub(/^.*"/, "", to); sub(/\/$/, "", to)
    if (!(to in rank) || to == from) next
    edge[from, to] = 1; count[from, to]++
    line = file " -> " to
    if (rank[to] > rank[from] && !(line in up)) { up[line] = 1; ups[++nups] = line }
}
function reaches(a, b,    queue, head, tail, visited, x, k) {
    head = tail = 0; queue[tail++] = a; visited[a] = 1
    while (head < tail) {
        x = queue[head++]
        for (k = 1; k <= n; k++)
            if ((x, list[k]) in edge && !(list[k] in visited)) {
                if (list[k] == b) return 1
                visited[list[k]] = 1; queue[tail++] = list[k]
            }
    }
    return 0
}
function figures(    i, j, a, b, edges, mutual, cyclic, groups, grouped, size) {
    for (i = 1; i <= n; i++) for (j = 1; j <= n; j++) {
        a = list[i]; b = list[j]
        if (!((a, b) in edge)) continue
        edges++
        if (i < j && (b, a) in edge) { mutual++; printf "%s <-> %s\n", a, b }
        if (reaches(b, a)) cyclic++
    }
    for (i = 1; i <= n; i++) {
        if (list[i] in grouped) continue
        size = 1
        for (j = i + 1; j <= n; j++)
            if (!(list[j] in grouped) && reaches(list[i], list[j]) && reaches(list[j], list[i])) {
                grouped[list[j]] = 1; size++
            }
        if (size > 1) groups++
    }
    printf "%d folder edges, %d pairs of folders that include each other, %d edges on a cycle, %d cyclic groups\n",
        edges, mutual + 0, cyclic + 0, groups + 0
}
END {
    if (graph != "") figures()
    for (k = 1; k <= nups; k++) {
        if (ups[k] in known) continue
        if (!fresh++) print "includes that point up the folder layers (bottom first: " layers "):"
        print "  " ups[k]
    }
    for (line in known) if (!(line in up)) {
        if (!stale++) print "listed in " knownFile " but no longer pointing up (delete these lines):"
        print "  " line
    }
    if (fresh) print "move the shared record down to the folder both use, or raise an event on the hub instead of calling up"
    if (fresh || stale) exit 1
    print "folder layers ok (" nups + 0 " listed includes still point up)"
}'
