#!/usr/bin/env bash
# The list benchmark: a synthetic folder of 100,000 small photos (320 x 240 JPEGs, eight
# pictures repeated under distinct names) made into cards of "birthday-2x2"
# (reference/template.md), four photos a card. Measures, each with its wall time and peak
# resident memory:
#   scan      --src over the folder, --dry-run: the folder scan and the plan of 25,000 cards
#   list      --list of all 100,000 photos, --dry-run: reading the list and the plan
#   shard     --list of all 100,000, --shard 1/50: 500 cards composed and written
#   small     --list of the first 2,000 photos, no shard: the same 500 cards
#   resume    the shard again: all 500 recorded, checked and skipped
#   status    dez batch status over the shard's destination
# "shard" against "small" shows what the length of the list costs in memory; the time per
# card comes from "shard".
#
# usage: bench/shard_bench.sh [BUILD_DIR]      (default build/release; run ./do build first)
# env:   WORK=DIR   scratch folder (default /tmp/dez-shard-bench; the photos take about 1 GB),
#        PHOTOS=N   photos in the folder (default 100000)
#        JOBS=N     --jobs of every run (default: the number of cores)
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
BUILD=$(cd "${1:-$HERE/../build/release}" && pwd)
WORK=${WORK:-/tmp/dez-shard-bench}
PHOTOS=${PHOTOS:-100000}
JOBS=${JOBS:-$(nproc)}
DEZ=$BUILD/apps/dez
MAKE_TEMPLATE=$BUILD/bench/make_card_template
for tool in "$DEZ" "$MAKE_TEMPLATE"; do
    [ -x "$tool" ] || { echo "shard_bench: $tool is not built (./do build)" >&2; exit 1; }
done
command -v convert >/dev/null || { echo "shard_bench: needs imagemagick" >&2; exit 1; }
export LC_ALL=C
mkdir -p "$WORK"
cd "$WORK"

# The photos: eight pictures, written under PHOTOS names by one process.
if [ "$(find photos -maxdepth 1 -name '*.jpg' 2>/dev/null | wc -l)" -ne "$PHOTOS" ]; then
    rm -rf photos base
    mkdir -p photos base
    for i in 0 1 2 3 4 5 6 7; do
        convert -size 320x240 "plasma:rgb($((i * 30)),80,200)-rgb(250,$((i * 25)),40)" \
            -seed "$i" -quality 88 "base/$i.jpg"
    done
    python3 - "$PHOTOS" <<'PY'
import sys
base = [open(f"base/{i}.jpg", "rb").read() for i in range(8)]
for n in range(int(sys.argv[1])):
    with open(f"photos/IMG_{n:06d}.jpg", "wb") as out:
        out.write(base[n % 8])
PY
fi
cp "$HERE"/reference/make_assets.sh .
[ -f assets/border.png ] || ./make_assets.sh >/dev/null
"$MAKE_TEMPLATE" card.crd assets/border.png
find "$PWD/photos" -maxdepth 1 -name '*.jpg' | sort > all.txt
head -2000 all.txt > small.txt
echo "shard_bench: $PHOTOS photos, $(du -sh photos | cut -f1) on disk, $JOBS jobs"

# measure NAME DST ARGS...: one run into DST (emptied first unless KEEP_DST is set); records
# its wall time in ms and its peak resident memory in MB.
declare -A ms mb
measure() {
    local name=$1 dst=$2
    shift 2
    [ -n "${KEEP_DST:-}" ] || { rm -rf "$dst"; mkdir -p "$dst"; }
    local t0 t1
    t0=$(date +%s%N)
    /usr/bin/time -f %M -o mem.txt "$@" >/dev/null 2>err.txt ||
        { echo "shard_bench: $name failed:" >&2; tail -3 err.txt >&2; exit 1; }
    t1=$(date +%s%N)
    ms[$name]=$(((t1 - t0) / 1000000))
    mb[$name]=$(($(tail -1 mem.txt) / 1024))
}
common=(--per-group 4 --format jpg --jobs "$JOBS")
measure scan out_scan "$DEZ" batch card.crd --src photos --dst out_scan "${common[@]}" --dry-run
measure list out_list "$DEZ" batch card.crd --list all.txt --dst out_list "${common[@]}" --dry-run
measure shard out_shard "$DEZ" batch card.crd --list all.txt --dst out_shard "${common[@]}" \
    --shard 1/50
cards=$(ls out_shard/*.jpg | wc -l)
measure small out_small "$DEZ" batch card.crd --list small.txt --dst out_small "${common[@]}"
KEEP_DST=1 measure resume out_shard "$DEZ" batch card.crd --list all.txt --dst out_shard \
    "${common[@]}" --shard 1/50
grep -q "$cards of $cards results recorded" err.txt ||
    { echo "shard_bench: the resumed shard did not skip every card" >&2; exit 1; }
# One shard of 50 is not a complete run: the status exits 1, as it should.
KEEP_DST=1 measure status out_shard sh -c '"$0" batch status out_shard --json; [ $? -eq 1 ]' "$DEZ"

printf '\n%-8s %10s %9s  %s\n' run "ms" "peak MB" "what"
printf '%-8s %10d %9d  %s\n' \
    scan "${ms[scan]}" "${mb[scan]}" "scan of $PHOTOS photos and plan, --dry-run" \
    list "${ms[list]}" "${mb[list]}" "list of $PHOTOS photos and plan, --dry-run" \
    shard "${ms[shard]}" "${mb[shard]}" "$cards cards of shard 1/50 of the $PHOTOS-photo list" \
    small "${ms[small]}" "${mb[small]}" "the same $cards cards from a 2,000-photo list" \
    resume "${ms[resume]}" "${mb[resume]}" "shard 1/50 again: $cards cards checked, skipped" \
    status "${ms[status]}" "${mb[status]}" "dez batch status of the shard's $cards cards"
awk -v t="${ms[shard]}" -v n="$cards" -v j="$JOBS" 'BEGIN {
    printf "\ntime per card: %.1f ms with %d jobs; %.0f cards per minute, %.0f per core per minute\n",
        t / n, j, n * 60000 / t, n * 60000 / t / j }'
