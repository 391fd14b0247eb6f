#!/usr/bin/env bash
# Crash test of saving a template: a child process (dez resave) saves a large template (2000 or
# 2500 polygons of 200 points, about 2 MB) over the other one and is killed (SIGKILL) at a random
# moment; afterwards the file must hold the old template or the new one, byte for byte as a
# complete save writes it. Prints how often each was found.
#
#   bench/crash_save.sh [ROUNDS] [BUILD_DIR]      (defaults: 200, build/release)
set -euo pipefail
cd "$(dirname "$0")/.."
rounds="${1:-200}"
dez="${2:-build/release}/apps/dez"
[ -x "$dez" ] || { echo "crash_save: $dez is not built (./do build)" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# A plain template of ITEMS polygons with 200 points each; WIDTH tells the versions apart.
make_template() {
    awk -v items="$2" -v width="$3" 'BEGIN {
        printf "[HEADER]\r\nmode=0\r\nlayer_count=1\r\nmulti_count=0\r\nitem_count=%d\r\n", items
        printf "init_color=0\r\nwidth=%d\r\nheight=768\r\nfit_photo=0\r\n[LAYER0]\r\nnum_id=0\r\n", width
        for (i = 0; i < items; i++) {
            printf "[ITEM%d]\r\nnum_id=%d\r\nlayer_id=0\r\ntype=13\r\n", i, 1000 + i
            printf "rect=0.1,0.1,0.5,0.5\r\npt_arr="
            for (j = 0; j < 200; j++) printf "%d,", (i * 7 + j) % 1000
            printf "\r\n"
        }
    }' > "$1"
}
make_template "$work/old.src" 2000 1000
make_template "$work/new.src" 2500 2000
target="$work/card.crd"

# What a complete save of each version holds, unscrambled; both must open as templates.
for version in old new; do
    "$dez" resave "$work/$version.src" "$work/$version.crd" --view 1024x768
    "$dez" info "$work/$version.crd" >/dev/null
    cp "$work/$version.crd" "$work/$version.plain"
    "$dez" unscramble "$work/$version.plain"
done

# Which template the target holds: "old", "new" or "broken" (anything else, or unreadable).
state() {
    cp "$target" "$work/check" 2>/dev/null && "$dez" unscramble "$work/check" >/dev/null 2>&1 ||
        { echo broken; return; }
    if cmp -s "$work/check" "$work/old.plain"; then echo old
    elif cmp -s "$work/check" "$work/new.plain"; then echo new
    else echo broken; fi
}

cp "$work/old.crd" "$target"
start=$(date +%s%N)
"$dez" resave "$work/new.src" "$work/timing.crd" --view 1024x768
save_ms=$(( ($(date +%s%N) - start) / 1000000 ))
echo "one save of the larger template takes ${save_ms} ms; killing within $(( save_ms * 5 / 4 )) ms"

old=0 new=0 broken=0 leftovers=0
holds=old
for ((round = 1; round <= rounds; round++)); do
    # Alternate: save the template that the file does not hold now.
    source_file="$work/new.src"; [ "$holds" = new ] && source_file="$work/old.src"
    delay=$(awk -v seed="$RANDOM$round" -v ms="$save_ms" \
        'BEGIN { srand(seed); printf "%.3f", rand() * ms * 1.25 / 1000 }')
    "$dez" resave "$source_file" "$target" --view 1024x768 &
    child=$!
    sleep "$delay"
    kill -KILL "$child" 2>/dev/null || true
    wait "$child" 2>/dev/null || true

    now="$(state)"
    case "$now" in
        broken) broken=$((broken + 1)); echo "round $round: the file is broken" >&2 ;;
        "$holds") old=$((old + 1)) ;;
        *) new=$((new + 1)) ;;
    esac
    [ "$now" != broken ] && holds="$now"
    # A killed save may leave its temporary file beside the target; count and remove it.
    for leftover in "$work"/.card.crd.*.tmp; do
        [ -e "$leftover" ] || continue
        leftovers=$((leftovers + 1))
        rm -f "$leftover"
    done
done

echo "rounds: $rounds  old template: $old  new template: $new  broken: $broken" \
     " temporary files left by killed saves: $leftovers"
[ "$broken" -eq 0 ]
