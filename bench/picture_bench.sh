#!/usr/bin/env bash
# The picture benchmark: two 1500 x 1000 templates made from the card benchmark's photos,
#   ten     ten pictures of 8-16 megapixels, one per item;
#   twenty  one 16-megapixel picture shown by twenty items;
# each measured with two builds in one run (BASE, the build before a change, and BUILD):
#   render      `dez render T out.png`: median wall time and the largest peak memory;
#   open+paint  `dez automate` opening the template in the control, which paints it once, less
#               the same command on an empty script (start-up and shutdown of the process);
# then the PSNR of BUILD's render against BASE's.
#
# usage: bench/picture_bench.sh BASE_BUILD [BUILD]   (BUILD defaults to build/release)
# env:   RUNS=N     timed runs of each measurement (default 5; the median counts); the runs of
#                   the two builds alternate, so that a change of load hits both alike
#        WORK=DIR   scratch folder (default /tmp/dez-picture-bench)
#        PHOTOS=DIR take the photos from DIR instead (at least eleven JPEGs); by default they are
#                   the card benchmark's, made by reference/make_photos.sh from the Debian package
#                   lomiri-wallpapers-16.04 (installed here when missing, as root)
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
[ $# -ge 1 ] || { echo "usage: $0 BASE_BUILD [BUILD]" >&2; exit 2; }
BASE=$(cd "$1" && pwd)
BUILD=$(cd "${2:-$HERE/../build/release}" && pwd)
RUNS=${RUNS:-5}
WORK=${WORK:-/tmp/dez-picture-bench}
MAKE_TEMPLATES=$BUILD/bench/make_picture_templates
VIEW=1500x1000

for tool in "$BASE/apps/dez" "$BUILD/apps/dez" "$MAKE_TEMPLATES"; do
    [ -x "$tool" ] || { echo "picture_bench: $tool is not built" >&2; exit 1; }
done
command -v compare >/dev/null || { echo "picture_bench: needs imagemagick" >&2; exit 1; }

mkdir -p "$WORK"
if [ -z "${PHOTOS:-}" ]; then
    PHOTOS=$WORK/photos
    if [ "$(ls "$PHOTOS"/*.jpg 2>/dev/null | wc -l)" -lt 11 ]; then
        if ! dpkg-query -W -f='${Status}' lomiri-wallpapers-16.04 2>/dev/null |
                grep -q "install ok installed"; then
            [ "$(id -u)" -eq 0 ] ||
                { echo "picture_bench: needs lomiri-wallpapers-16.04 (or PHOTOS=DIR)" >&2; exit 1; }
            DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
                lomiri-wallpapers-16.04 >/dev/null
        fi
        DST=$PHOTOS "$HERE/reference/make_photos.sh" >/dev/null
    fi
fi
mapfile -t photos < <(ls "$PHOTOS"/*.jpg)
[ ${#photos[@]} -ge 11 ] || { echo "picture_bench: fewer than eleven photos in $PHOTOS" >&2; exit 1; }
# The largest photo is the one repeated by "twenty"; the ten others fill "ten".
largest=$(for p in "${photos[@]}"; do identify -format '%w %h %i\n' "$p"; done |
          awk '{ n = $1 * $2; $1 = $2 = ""; sub(/^  /, ""); print n, $0 }' | sort -n | tail -1 |
          cut -d' ' -f2-)
others=()
for p in "${photos[@]}"; do [ "$p" = "$largest" ] || others+=("$p"); done
"$MAKE_TEMPLATES" "$WORK" "${others[@]:0:10}" "$largest"
echo "photos: $PHOTOS"
for p in "${others[@]:0:10}" "$largest"; do identify -format '  %f %wx%h\n' "$p"; done
echo "twenty shows $(basename "$largest")"

export LC_ALL=C QT_QPA_PLATFORM=offscreen
: >"$WORK/empty.dez"

# measure OUT_NAME COMMAND...: one run; appends "ms kB" to $WORK/OUT_NAME.
measure() {
    local name=$1; shift
    local t0 t1
    t0=$(date +%s%N)
    /usr/bin/time -f %M -o "$WORK/mem" "$@" >"$WORK/out" 2>"$WORK/err" ||
        { echo "picture_bench: $name failed:" >&2; cat "$WORK/err" >&2; exit 1; }
    t1=$(date +%s%N)
    grep -q "^error" "$WORK/out" && { echo "picture_bench: $name:" >&2; cat "$WORK/out" >&2; exit 1; }
    echo "$(((t1 - t0) / 1000000)) $(tail -1 "$WORK/mem")" >>"$WORK/$name"
}

median() { cut -d' ' -f1 "$1" | sort -n | sed -n "$(((RUNS + 1) / 2))p"; }
peak_mb() { cut -d' ' -f2 "$1" | sort -n | tail -1 | awk '{ printf "%d", $1 / 1024 }'; }

rm -f "$WORK"/*.runs
for t in ten twenty; do
    printf 'OpenProject "dz:%s"\n' "$WORK/$t.crd" >"$WORK/open_$t.dez"
done
for ((r = 0; r < RUNS; r++)); do
    for b in base new; do
        dir=$BASE; [ $b = new ] && dir=$BUILD
        for t in ten twenty; do
            measure "$t.$b.render.runs" "$dir/apps/dez" render "$WORK/$t.crd" "$WORK/$t.$b.png" --view $VIEW
            measure "$t.$b.open.runs" "$dir/apps/dez" automate "$WORK/open_$t.dez" --view $VIEW
        done
        measure "$b.empty.runs" "$dir/apps/dez" automate "$WORK/empty.dez" --view $VIEW
    done
done

printf '\n%d runs each, medians (a shared machine: compare the two builds, not other runs)\n' "$RUNS"
printf '%-8s %-6s %10s %10s %14s %14s\n' template build "render ms" "render MB" "open+paint ms" "open+paint MB"
for t in ten twenty; do
    for b in base new; do
        open=$(($(median "$WORK/$t.$b.open.runs") - $(median "$WORK/$b.empty.runs")))
        printf '%-8s %-6s %10d %10d %14d %14d\n' $t $b "$(median "$WORK/$t.$b.render.runs")" \
            "$(peak_mb "$WORK/$t.$b.render.runs")" "$open" "$(peak_mb "$WORK/$t.$b.open.runs")"
    done
done
printf '(the empty control alone: base %d ms %d MB, new %d ms %d MB)\n' \
    "$(median "$WORK/base.empty.runs")" "$(peak_mb "$WORK/base.empty.runs")" \
    "$(median "$WORK/new.empty.runs")" "$(peak_mb "$WORK/new.empty.runs")"
for t in ten twenty; do
    psnr=$(compare -metric PSNR "$WORK/$t.base.png" "$WORK/$t.new.png" null: 2>&1 || true)
    echo "$t: PSNR of the new render against the base render: $psnr dB"
done
