#!/usr/bin/env bash
#SBATCH --job-name=tolvane
#SBATCH --ntasks=1
#SBATCH --cpus-per-task=1
# A Slurm job array over a list of GAC files, one array task per chunk of the list: task i
# runs `tolvane-cli COMMAND [OPTIONS...] FILE` for lines i*CHUNK+1 to (i+1)*CHUNK of LIST.
#
#   n=$(wc -l < files.txt); chunk=500
#   sbatch --array=0-$(( (n + chunk - 1) / chunk - 1 )) tolvane-array.sh files.txt $chunk \
#       trim --lines 1201:4801 --output-dir /scratch/trimmed
#
# Each run shares nothing with the others, so tasks may run in any order and on any node.
# TOLVANE_CLI names the program (default: tolvane-cli on PATH). A task ends with the highest
# exit code of its files, where 3 (nothing to do, such as a file with no split) counts as done.
set -uo pipefail

if [ $# -lt 3 ]; then
    echo "usage: sbatch --array=0-K $0 LIST CHUNK COMMAND [OPTIONS...]" >&2
    exit 1
fi
list=$1
chunk=$2
shift 2
task=${SLURM_ARRAY_TASK_ID:?run through sbatch --array}
cli=${TOLVANE_CLI:-tolvane-cli}
first=$((task * chunk + 1))
last=$((first + chunk - 1))

worst=0
while IFS= read -r file; do
    [ -n "$file" ] || continue
    "$cli" "$@" "$file"
    code=$?
    [ "$code" -eq 3 ] && code=0
    [ "$code" -gt "$worst" ] && worst=$code
done < <(sed -n "${first},${last}p" "$list")
exit "$worst"
