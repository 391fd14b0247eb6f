#!/usr/bin/env bash
# Crash test of saving a template: a child process (dez resave) saves a large template over
# another one and is killed (SIGKILL) at a random moment; afterwards the file must open as the
# old template or the new one, whole. Prints how often each was found.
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
make_template "$work/old.src" 4000 1000
make_template "$work/new.src" 4500 2000
target="$work/card.crd"

# Which template the target holds: "old", "new" or "broken".
state() {
    local info width items
    info="$("$dez" info "$target" --view 1024x768 2>/dev/null)" || { echo broken; return; }
    width="$(grep -m1 -o '"width": [0-9]*' <<<"$info" | grep -o '[0-9]*$')"
    items="$(grep -c '^ *"type": ' <<<"$info" || true)"
    if [ "$width" = 1000 ] && [ "$items" = 4000 ]; then echo old
    elif [ "$width" = 2000 ] && [ "$items" = 4500 ]; then echo new
    else echo broken; fi
}

"$dez" resave "$work/old.src" "$target" --view 1024x768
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
