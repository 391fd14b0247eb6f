#!/usr/bin/env bash
# Peak memory of dez info against the size of the template it reads: a template at the limit
# (9,999 rectangles of 34 keys and a layer), one far beyond it (200,000 small rectangles,
# refused), and one section of 700,000 keys (refused). Prints file size, peak resident memory, their ratio,
# the time and the exit status of each.
#
#   bench/info_memory.sh [BUILD_DIR]      (default: build/release)
set -euo pipefail
cd "$(dirname "$0")/.."
dez="${1:-build/release}/apps/dez"
[ -x "$dez" ] || { echo "info_memory: $dez is not built (./do build)" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# A plain template of ITEMS rectangles with KEYS extra keys each.
make_template() {
    awk -v items="$2" -v keys="$3" 'BEGIN {
        printf "[HEADER]\r\nmode=0\r\nlayer_count=1\r\nitem_count=%d\r\nwidth=1200\r\nheight=800\r\n", items
        printf "[LAYER0]\r\nnum_id=0\r\n"
        for (i = 0; i < items; i++) {
            printf "[ITEM%d]\r\nlayer_id=0\r\ntype=5\r\nnum_id=%d\r\nrect=0.1,0.1,0.2,0.2\r\n", i, 1000 + i
            for (k = 0; k < keys; k++) printf "key%d=%d\r\n", k, k
        }
    }' > "$1"
}
make_template "$work/limit.crd" 9999 30
make_template "$work/beyond.crd" 200000 0
make_template "$work/keys.crd" 1 700000

printf "%-12s %10s %12s %7s %8s %s\n" file bytes peak_bytes ratio seconds status
for name in limit beyond keys; do
    file="$work/$name.crd"
    status=0
    /usr/bin/time -f "%M %e" -o "$work/time" "$dez" info "$file" >/dev/null 2>"$work/err" || status=$?
    read -r peak_kb seconds < <(tail -n 1 "$work/time")
    bytes=$(stat -c %s "$file")
    awk -v n="$name" -v b="$bytes" -v p="$peak_kb" -v s="$seconds" -v st="$status" \
        'BEGIN { printf "%-12s %10d %12d %7.1f %8s %s\n", n, b, p * 1024, p * 1024 / b, s, st }'
done
