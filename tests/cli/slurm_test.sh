#!/usr/bin/env bash
# Runs the job-array script on a single-node Slurm that this test starts in a folder of its own
# (its own munge key and socket, its own ports, no cgroups) and checks every output against
# runs of tolvane-cli on the same files one after another. Needs root, as slurmd does.
# Arguments: the tolvane-cli binary, the archive writer, the job-array script.
set -euo pipefail
cli=$1
archive=$2
jobscript=$3

if [ "$(id -u)" -ne 0 ]; then
    echo "skipped: a test Slurm needs root"
    exit 77
fi

D=$(mktemp -d /tmp/tolvane-slurm.XXXXXX)
chmod 755 "$D"
stop() {
    for pidfile in slurmd.pid slurmctld.pid munged.pid; do
        if [ -s "$D/$pidfile" ]; then
            kill "$(cat "$D/$pidfile")" 2>/dev/null || true
        fi
    done
    sleep 1
    rm -rf "$D"
}
trap stop EXIT
fail() {
    echo "FAIL: $*" >&2
    for log in slurmctld.log slurmd.log munged.log; do
        [ -f "$D/$log" ] && tail -n 20 "$D/$log" >&2
    done
    exit 1
}

dd if=/dev/urandom of="$D/munge.key" bs=1024 count=1 status=none
chmod 400 "$D/munge.key"
munged --key-file="$D/munge.key" --socket="$D/munge.sock" --pid-file="$D/munged.pid" \
    --log-file="$D/munged.log" --seed-file="$D/seed"

host=$(hostname -s)
# Ports of this run's own, so that a Slurm started by another run elsewhere is not reached.
port=$((20000 + ($$ % 10000) * 2))
mkdir -p "$D/state" "$D/spool" "$D/out" "$D/outputs"
cat > "$D/slurm.conf" <<CONF
ClusterName=tolvanetest
SlurmctldHost=$host
AuthType=auth/munge
AuthInfo=socket=$D/munge.sock
CredType=cred/munge
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
JobAcctGatherType=jobacct_gather/none
SelectType=select/cons_tres
SelectTypeParameters=CR_Core
StateSaveLocation=$D/state
SlurmdSpoolDir=$D/spool
SlurmctldPidFile=$D/slurmctld.pid
SlurmdPidFile=$D/slurmd.pid
SlurmctldLogFile=$D/slurmctld.log
SlurmdLogFile=$D/slurmd.log
SlurmUser=root
SlurmctldPort=$port
SlurmdPort=$((port + 1))
ReturnToService=2
NodeName=$host CPUs=$(nproc) State=UNKNOWN
PartitionName=debug Nodes=$host Default=YES MaxTime=INFINITE State=UP
CONF
export SLURM_CONF=$D/slurm.conf
slurmctld -f "$SLURM_CONF"
slurmd -f "$SLURM_CONF"
for _ in $(seq 60); do
    sinfo -h -o %T 2>/dev/null | grep -q idle && break
    sleep 1
done
sinfo -h -o %T | grep -q idle || fail "the node did not come up"

"$archive" "$D/in"
find "$D/in" -type f ! -name '*.txt' | sort > "$D/list"
files=$(wc -l < "$D/list")
chunk=3
tasks=$(((files + chunk - 1) / chunk))

# Waits for a job to leave the queue, at most two minutes.
wait_for() {
    for _ in $(seq 120); do
        [ -z "$(squeue -h -j "$1" 2>/dev/null)" ] && return 0
        sleep 1
    done
    fail "job $1 did not finish"
}
export TOLVANE_CLI=$cli
scan=$(sbatch --parsable --array=0-$((tasks - 1)) --chdir="$D" --output="$D/out/scan-%a.out" \
    "$jobscript" "$D/list" "$chunk" scan --json)
split=$(sbatch --parsable --array=0-$((tasks - 1)) --chdir="$D" --output="$D/out/split-%a.out" \
    "$jobscript" "$D/list" "$chunk" split --force --output-dir "$D/outputs/cluster")
wait_for "$scan"
wait_for "$split"

# The same work one file after another. --force: the archive's header-only file is no GAC
# file the program knows, and is split (or not) as the window would.
: > "$D/serial.jsonl"
while IFS= read -r file; do
    "$cli" scan --json "$file" >> "$D/serial.jsonl" 2>/dev/null || true
    "$cli" split "$file" --force --output-dir "$D/outputs/serial" > /dev/null 2>&1 || true
done < "$D/list"

for task in $(seq 0 $((tasks - 1))); do
    [ -f "$D/out/scan-$task.out" ] || fail "array task $task of the scan wrote nothing"
done
for task in $(seq 0 $((tasks - 1))); do
    grep -h '^{' "$D/out/scan-$task.out"
done > "$D/cluster.jsonl"
cmp "$D/serial.jsonl" "$D/cluster.jsonl" || fail "the array's JSON differs from the serial runs"
[ "$(wc -l < "$D/cluster.jsonl")" -eq "$files" ] || fail "not one JSON line per file"
diff -r "$D/outputs/serial" "$D/outputs/cluster" || fail "the array's splits differ"
halves=$(find "$D/outputs/cluster" -type f | wc -l)
[ "$halves" -ge 4 ] || fail "only $halves split outputs"

# Every task ran to its end: the one holding the broken file with 2, the others with 0.
broken_task=$((($(grep -n 'broken.GC$' "$D/list" | cut -d: -f1) - 1) / chunk))
for job in "$scan" "$split"; do
    for task in $(seq 0 $((tasks - 1))); do
        state=$(scontrol -o show job "${job}_$task" | grep -o 'ExitCode=[0-9]*:[0-9]*' | head -1)
        expected="ExitCode=0:0"
        [ "$task" -eq "$broken_task" ] && expected="ExitCode=2:0"
        [ "$state" = "$expected" ] || fail "job ${job}_$task ended with $state, not $expected"
    done
done
echo "Slurm array: $tasks tasks over $files files, $halves split outputs, JSON and files as serial runs"
