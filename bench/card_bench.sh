#!/usr/bin/env bash
# The card benchmark: the same twelve photos made into three cards of "birthday-2x2"
# (reference/template.md) by `dez batch --jobs 1`, `dez batch` on every core, and the three
# references (ImageMagick with and without its reduced-size hint, the libvips command line,
# libvips in one process). Prints the median time per card of each, the ratios against dez,
# and each one's peak memory.
#
# usage: bench/card_bench.sh [BUILD_DIR]      (default build/release; run ./do build first)
# env:   RUNS=N     timed runs of each tool (default 3; the median counts)
#        WORK=DIR   scratch folder (default /tmp/dez-card-bench)
# The reference tools and the photos come from Debian packages, installed here when missing
# (needs root): imagemagick, libvips-tools, libvips-dev, lomiri-wallpapers-16.04.
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
BUILD=$(cd "${1:-$HERE/../build/release}" && pwd)
RUNS=${RUNS:-3}
WORK=${WORK:-/tmp/dez-card-bench}
DEZ=$BUILD/apps/dez
MAKE_TEMPLATE=$BUILD/bench/make_card_template

need=()
for p in imagemagick libvips-tools libvips-dev lomiri-wallpapers-16.04 fonts-dejavu-core; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || need+=("$p")
done
if [ ${#need[@]} -gt 0 ]; then
    [ "$(id -u)" -eq 0 ] || { echo "card_bench: needs ${need[*]} (install as root)" >&2; exit 1; }
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${need[@]}" >/dev/null
fi
for tool in "$DEZ" "$MAKE_TEMPLATE"; do
    [ -x "$tool" ] || { echo "card_bench: $tool is not built (./do build)" >&2; exit 1; }
done

mkdir -p "$WORK"
cp "$HERE"/reference/*.sh "$HERE"/reference/vips_inproc.c "$WORK"/
cd "$WORK"
[ -f assets/border.png ] || ./make_assets.sh >/dev/null
[ "$(ls photos/*.jpg 2>/dev/null | wc -l)" -eq 12 ] || ./make_photos.sh >/dev/null
[ -x vips_inproc ] || gcc -O2 -o vips_inproc vips_inproc.c \
    -l:libvips.so.42 -l:libgobject-2.0.so.0 -l:libglib-2.0.so.0
"$MAKE_TEMPLATE" "$WORK/card.crd" "$WORK/assets/border.png"
export LC_ALL=C

# run NAME OUT_DIR COMMAND...: RUNS timed runs into a fresh OUT_DIR; records the median wall
# time per card and the largest peak resident memory.
declare -A per_card peak
run() {
    local name=$1 out=$2; shift 2
    local times=() kb=0
    for ((r = 0; r < RUNS; r++)); do
        rm -rf "$out"; mkdir -p "$out"
        local t0 t1
        t0=$(date +%s%N)
        /usr/bin/time -f %M -o "$WORK/mem" "$@" >/dev/null 2>"$WORK/err" ||
            { echo "card_bench: $name failed:" >&2; cat "$WORK/err" >&2; exit 1; }
        t1=$(date +%s%N)
        times+=($(((t1 - t0) / 1000000)))
        local m; m=$(tail -1 "$WORK/mem"); ((m > kb)) && kb=$m
    done
    local cards; cards=$(ls "$out"/*.jpg | wc -l)
    [ "$cards" -eq 3 ] || { echo "card_bench: $name wrote $cards cards, not 3" >&2; exit 1; }
    local median; median=$(printf '%s\n' "${times[@]}" | sort -n | sed -n "$(((RUNS + 1) / 2))p")
    per_card[$name]=$((median / 3))
    peak[$name]=$((kb / 1024))
}

DEZ_ARGS=(batch "$WORK/card.crd" --src "$WORK/photos" --dst "$WORK/out_dez" --per-group 4
          --format jpg --prefix card_)
run "dez --jobs 1" out_dez "$DEZ" "${DEZ_ARGS[@]}" --jobs 1
run "dez --jobs $(nproc)" out_dez "$DEZ" "${DEZ_ARGS[@]}"
run "ImageMagick" out_im ./im_batch.sh photos out_im
run "ImageMagick, hint" out_im env IM_HINT=1 ./im_batch.sh photos out_im
run "libvips CLI" out_vips ./vips_batch.sh photos out_vips
run "libvips in-process" out_inproc env BORDER=assets/border.png ./vips_inproc out_inproc photos/*.jpg

best="dez --jobs $(nproc)"
printf '\n%-22s %12s %16s %10s\n' "tool" "ms per card" "x dez $(nproc) jobs" "peak MB"
for name in "dez --jobs 1" "$best" "ImageMagick" "ImageMagick, hint" "libvips CLI" \
            "libvips in-process"; do
    awk -v n="$name" -v t="${per_card[$name]}" -v b="${per_card[$best]}" -v m="${peak[$name]}" \
        'BEGIN { printf "%-22s %12d %16.2f %10d\n", n, t, t / (b > 0 ? b : 1), m }'
done
awk -v one="${per_card["dez --jobs 1"]}" -v all="${per_card[$best]}" -v jobs="$(nproc)" \
    'BEGIN { printf "\n--jobs %d against --jobs 1: %.2fx faster\n", jobs, one / (all > 0 ? all : 1) }'
