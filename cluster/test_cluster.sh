#!/usr/bin/env bash
# The cluster test: a one-node Slurm cluster started on this machine (addressed on 127.0.0.1,
# its configuration, state and logs in a temporary folder, a fresh munge key), a batch run
# submitted as an array job of 4 tasks (dez-batch.sbatch) with `sbatch --array --wait`, one
# task's dez killed (SIGKILL) half-way and requeued by Slurm, then `dez batch status` and a
# byte-for-byte comparison of the destination with the same run on one machine. Stops the
# cluster and removes the folder at the end (KEEP=1 keeps the folder).
#
#   cluster/test_cluster.sh [BUILD_DIR]       (default build/release; needs root)
#
# Needs slurm-wlm, munge and imagemagick (./do test-cluster installs them). The daemons run
# in the background as root without systemd: processes are tracked by proctrack/linuxproc
# and tasks are not confined (task/none), so no cgroup set-up is needed.
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
BUILD=$(cd "${1:-$HERE/../build/release}" && pwd)
export DEZ=$BUILD/apps/dez
MAKE_TEMPLATE=$BUILD/bench/make_card_template
for tool in "$DEZ" "$MAKE_TEMPLATE"; do
    [ -x "$tool" ] || { echo "test-cluster: $tool is not built" >&2; exit 1; }
done
[ "$(id -u)" -eq 0 ] || { echo "test-cluster: the Slurm daemons need root" >&2; exit 1; }
export LC_ALL=C
started=$(date +%s)
work=$(mktemp -d /tmp/dez-cluster.XXXXXX)
export SLURM_CONF=$work/slurm.conf
say() { echo "test-cluster: $*"; }

stop_cluster() {
    local daemon pid
    for daemon in slurmd slurmctld munged; do
        [ -f "$work/$daemon.pid" ] || continue
        pid=$(cat "$work/$daemon.pid")
        kill "$pid" 2>/dev/null || continue
        for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    done
    if [ "${KEEP:-0}" = 1 ]; then say "kept $work"; else rm -rf "$work"; fi
}
trap stop_cluster EXIT

fail() {
    echo "test-cluster: FAILED: $*" >&2
    for log in "$work"/slurmctld.log "$work"/slurmd.log "$work"/task-*.log; do
        [ -f "$log" ] && { echo "--- $log" >&2; tail -20 "$log" >&2; }
    done
    exit 1
}

# A TCP port of 127.0.0.1 that nothing listens on.
free_port() {
    local port
    while :; do
        port=$((20000 + RANDOM % 40000))
        (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null || { echo "$port"; return; }
    done
}

# The photos, the card and the photo list; then the run on one machine.
say "making 48 photos and the card in $work"
mkdir -p "$work/photos" "$work/assets" "$work/one" "$work/dst"
for n in $(seq 1 48); do
    i=$(printf %02d "$n")
    convert -size 640x480 "gradient:rgb($((n * 5)),90,$((250 - n * 5)))-rgb(240,$((n * 4)),40)" \
        -quality 90 "$work/photos/IMG_00$i.JPG"
done
cp "$HERE/../bench/reference/make_assets.sh" "$work/"
"$work/make_assets.sh" >/dev/null
"$MAKE_TEMPLATE" "$work/card.crd" "$work/assets/border.png"
find "$work/photos" -type f | sort > "$work/photos.txt"
options=(--per-group 1 --format crd+jpg)
"$DEZ" batch "$work/card.crd" --list "$work/photos.txt" --dst "$work/one" "${options[@]}" \
    2>"$work/one.log" || fail "the run on one machine failed: $(tail -1 "$work/one.log")"

# The cluster: munge with a key of its own, one controller and one node on 127.0.0.1.
say "starting munged, slurmctld and slurmd"
dd if=/dev/urandom of="$work/munge.key" bs=1024 count=1 status=none
chmod 600 "$work/munge.key"
munged --force --socket="$work/munge.socket" --key-file="$work/munge.key" \
    --pid-file="$work/munged.pid" --log-file="$work/munged.log" --seed-file="$work/munged.seed"
node=$(hostname -s)
mkdir -p "$work/state" "$work/spool"
touch "$work/plugstack.conf"
cat > "$SLURM_CONF" <<CONF
ClusterName=dez-test
SlurmctldHost=$node(127.0.0.1)
SlurmctldPort=$(free_port)
SlurmdPort=$(free_port)
AuthType=auth/munge
CredType=cred/munge
AuthInfo=socket=$work/munge.socket
SlurmUser=root
SlurmdUser=root
StateSaveLocation=$work/state
SlurmdSpoolDir=$work/spool
SlurmctldPidFile=$work/slurmctld.pid
SlurmdPidFile=$work/slurmd.pid
SlurmctldLogFile=$work/slurmctld.log
SlurmdLogFile=$work/slurmd.log
PlugStackConfig=$work/plugstack.conf
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
JobAcctGatherType=jobacct_gather/none
AccountingStorageType=accounting_storage/none
SchedulerType=sched/builtin
SelectType=select/cons_tres
SelectTypeParameters=CR_Core
MpiDefault=none
ReturnToService=2
# A task whose dez was killed (SIGKILL) ends with 137: requeue it, as a lost node's tasks are.
RequeueExit=137
NodeName=$node NodeAddr=127.0.0.1 CPUs=$(nproc) State=UNKNOWN
PartitionName=dez Nodes=$node Default=YES MaxTime=INFINITE State=UP
CONF
slurmctld
slurmd
deadline=$((SECONDS + 60))
while [ "$(sinfo -h -o %T 2>/dev/null)" != idle ] && [ "$SECONDS" -lt "$deadline" ]; do
    sleep 0.2
done
[ "$(sinfo -h -o %T 2>/dev/null)" = idle ] || fail "the node did not come up"

# The array job: 4 tasks, one CPU each.
say "submitting the array job"
cd "$work"
DEZ="$DEZ" sbatch --array=0-3 --cpus-per-task=1 --wait --parsable \
    --output="$work/task-%a.log" "$HERE/dez-batch.sbatch" \
    "$work/card.crd" "$work/photos.txt" "$work/dst" "${options[@]}" \
    >"$work/sbatch.out" 2>"$work/sbatch.err" &
sbatch_pid=$!
deadline=$((SECONDS + 30))
while [ ! -s "$work/sbatch.out" ] && [ "$SECONDS" -lt "$deadline" ]; do sleep 0.1; done
job=$(head -1 "$work/sbatch.out")
[ -n "$job" ] || fail "sbatch gave no job id: $(cat "$work/sbatch.err")"

# The dez of task 1 (shard 2 of 4), found by its executable and its task's environment.
task_dez() {
    local proc environment
    for proc in /proc/[0-9]*; do
        [ "$proc/exe" -ef "$DEZ" ] || continue
        environment=$(tr '\0' '\n' <"$proc/environ" 2>/dev/null) || continue
        if grep -qx "SLURM_ARRAY_JOB_ID=$job" <<<"$environment" &&
            grep -qx "SLURM_ARRAY_TASK_ID=1" <<<"$environment"; then
            echo "${proc#/proc/}"
            return
        fi
    done
}
# Half-way: 6 of its 12 groups recorded. The process is looked up as soon as it runs.
manifest="$work/dst/dez-manifest-2-of-4.jsonl"
killed= pid=
deadline=$((SECONDS + 300))
while [ "$SECONDS" -lt "$deadline" ]; do
    [ -n "$pid" ] || pid=$(task_dez)
    if [ -f "$manifest" ] && [ "$(wc -l <"$manifest")" -ge 6 ]; then
        [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null ||
            fail "task 1 ended before it could be killed half-way"
        killed=$(wc -l <"$manifest")
        break
    fi
    sleep 0.02
done
[ -n "$killed" ] || fail "task 1 never got half-way"
say "killed task 1's dez (pid $pid) after $killed of its 12 results"
# Slurm gives a requeued task a begin time two minutes ahead; let it start again now.
deadline=$((SECONDS + 60))
while [ "$SECONDS" -lt "$deadline" ]; do
    state=$(scontrol show job "${job}_1" 2>/dev/null | grep -o 'JobState=[A-Z]*' || true)
    if [ "$state" = JobState=PENDING ]; then
        scontrol update JobId="${job}_1" StartTime=now
        break
    fi
    sleep 0.1
done
[ "$state" = JobState=PENDING ] || fail "task 1 was not requeued ($state)"
say "task 1 was requeued"
wait "$sbatch_pid" || fail "sbatch --wait failed: $(cat "$work/sbatch.err")"
grep -q "attempt 2" "$work/task-1.log" || fail "task 1 did not run a second time"

status=0
"$DEZ" batch status "$work/dst" >"$work/status.txt" || status=$?
cat "$work/status.txt"
[ "$status" -eq 0 ] || fail "dez batch status exited with $status"
diff -r --exclude='dez-manifest-*' "$work/one" "$work/dst" >"$work/diff.txt" ||
    fail "the destination differs from the run on one machine: $(head -5 "$work/diff.txt")"
say "passed: 4 tasks, one killed and requeued, the destination equals one machine's run," \
    "$(ls "$work/dst" | grep -vc '^dez-manifest-') files, in $(($(date +%s) - started)) s"
