#!/bin/bash
# One task of a dez batch run as a Slurm array job. Every task writes its shard of the groups
# into the shared destination and records them in its own manifest there; a task that runs
# again skips what its manifest records as done.
#
#   sbatch --array=0-3 dez-batch.sbatch TEMPLATE PHOTO_LIST DST [dez batch options...]
#
# The photo list (one path a line) is made once, before submitting, so that every task reads
# the same photos in the same order. DEZ names the dez executable (default: dez on the PATH).
#SBATCH --job-name=dez-batch
#SBATCH --requeue
#SBATCH --open-mode=append
#SBATCH --output=dez-batch-%A_%a.log
set -u
if [ $# -lt 3 ]; then
    echo "usage: sbatch --array=0-N dez-batch.sbatch TEMPLATE PHOTO_LIST DST [OPTIONS...]" >&2
    exit 2
fi
template=$1 list=$2 dst=$3
shift 3
echo "dez-batch: task ${SLURM_ARRAY_TASK_ID} of ${SLURM_ARRAY_TASK_COUNT}," \
     "attempt $((${SLURM_RESTART_COUNT:-0} + 1)), on $(hostname)"
# Not exec'd: when dez is killed (SIGKILL, as the kernel's out-of-memory killer does), the
# task ends with status 137, which a cluster with RequeueExit=137 requeues.
"${DEZ:-dez}" batch "$template" --list "$list" --dst "$dst" --shard auto \
    --jobs "${SLURM_CPUS_PER_TASK:-1}" "$@"
