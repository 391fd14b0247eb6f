#!/usr/bin/env bash
# Two builds' `dez batch` side by side on the card benchmark: runs of the two alternate, so that
# a machine whose speed drifts (shared hosts) slows both alike, and each pair gives one ratio.
# Prints the median time of each build for the three cards and the median and quartiles of the
# ratios (second / first), at one job and at every core.
#
# usage: bench/card_pair.sh FIRST_BUILD [SECOND_BUILD] [-- EXTRA_ARGS...]
#        (SECOND_BUILD defaults to build/release; EXTRA_ARGS go to the second build's runs only,
#        e.g. -- --fit faces to measure what face-aware placement adds)
# env:   PAIRS=N    pairs of runs per job count (default 11)
#        WORK=DIR   the card benchmark's folder (default /tmp/dez-card-bench); run
#                   card_bench.sh once first to make its photos and card
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
FIRST=$(cd "${1:?usage: card_pair.sh FIRST_BUILD [SECOND_BUILD] [-- EXTRA_ARGS...]}" && pwd)
shift
SECOND=$HERE/../build/release
if [ $# -gt 0 ] && [ "$1" != "--" ]; then
    SECOND=$1
    shift
fi
SECOND=$(cd "$SECOND" && pwd)
[ $# -gt 0 ] && shift  # the --
PAIRS=${PAIRS:-11}
WORK=${WORK:-/tmp/dez-card-bench}
[ -f "$WORK/card.crd" ] && [ -d "$WORK/photos" ] ||
    { echo "card_pair: no card benchmark in $WORK (run bench/card_bench.sh first)" >&2; exit 1; }
cd "$WORK"

# run DEZ JOBS [ARGS...]: one batch of the three cards; prints its wall time in ms.
run() {
    local dez=$1 jobs=$2
    shift 2
    rm -rf out_pair
    mkdir out_pair
    local t0 t1
    t0=$(date +%s%N)
    "$dez" batch card.crd --src photos --dst out_pair --per-group 4 --format jpg --jobs "$jobs" \
        "$@" >/dev/null 2>"$WORK/err" ||
        { echo "card_pair: $dez failed:" >&2; cat "$WORK/err" >&2; exit 1; }
    t1=$(date +%s%N)
    echo $(((t1 - t0) / 1000000))
}

for jobs in 1 "$(nproc)"; do
    for ((p = 0; p < PAIRS; p++)); do
        echo "$(run "$FIRST/apps/dez" "$jobs") $(run "$SECOND/apps/dez" "$jobs" "$@")"
    done | python3 -c '
import statistics, sys
pairs = [tuple(map(int, line.split())) for line in sys.stdin]
ratios = [second / first for first, second in pairs]
q = statistics.quantiles(ratios, n=4)
print("--jobs %s: first %d ms, second %d ms; second / first %.3f (quartiles %.3f-%.3f)" % (
    sys.argv[1], statistics.median(p[0] for p in pairs), statistics.median(p[1] for p in pairs),
    statistics.median(ratios), q[0], q[2]))' "$jobs"
done
