#!/usr/bin/env bash
# A one-node Slurm cluster on this machine (munged, slurmctld and slurmd on ports of the
# loopback address, run as this user, in a directory of their own), a study of 40 first
# deals in 4 shards through scripts/study-slurm, and its merged table checked against
# the same study run in one process. Every daemon is stopped by its process id.
#   tests/slurm_study_test.sh SOURCE-DIR BUILD-DIR LOOPBACK-HOSTNAME.so
set -uo pipefail
top=${1:?source directory}
build=${2:?build directory}
# Slurm's daemons bind to the address of the machine's own name; given "localhost" by
# this library, they bind to 127.0.0.1 whatever the machine is called.
loopback_name=${3:?the library that names the machine localhost}
[[ -f $loopback_name ]] || { echo "slurm test: $loopback_name is missing"; exit 1; }
solver=$build/twofold-solve
for program in munged mungekey slurmctld slurmd sbatch sinfo scancel ss python3; do
  command -v "$program" >/dev/null ||
    { echo "slurm test: $program is missing (scripts/install-deps test installs it)"; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/twofold-slurm.XXXXXX")
pids=()
stop() {
  # The jobs of this cluster first (SLURM_CONF names it), then its daemons, last started
  # first.
  [[ -n ${SLURM_CONF:-} ]] && scancel --user="$(id -un)" >/dev/null 2>&1
  local reversed=()
  for pid in "${pids[@]}"; do reversed=("$pid" "${reversed[@]}"); done
  for pid in "${reversed[@]}"; do kill "$pid" 2>/dev/null; done
  for pid in "${reversed[@]}"; do
    # A daemon that does not go within a while is made to.
    for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  done
  rm -rf "$work"
}
trap stop EXIT
fail() {
  echo "slurm test: $*"
  for log in "$work"/log/* "$work"/shards/*.log; do
    [[ -f $log ]] && { echo "--- $log"; tail -n 20 "$log"; }
  done
  exit 1
}
# Waits for a condition, a bounded number of times; a daemon that has ended fails the
# test at once (its clients would otherwise wait on it for minutes each time).
await() {
  local what=$1
  shift
  for _ in $(seq 600); do
    for pid in "${pids[@]}"; do
      kill -0 "$pid" 2>/dev/null || fail "a daemon (process $pid) ended before $what"
    done
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  fail "$what did not happen within a minute"
}

mkdir -p "$work"/{key,run,state,spool,log}
chmod 700 "$work/key"
chmod 755 "$work" "$work/run"
mungekey --create --keyfile="$work/key/munge.key" || fail "no munge key"
munged -F --key-file="$work/key/munge.key" --socket="$work/run/munge.sock" \
  --pid-file="$work/run/munged.pid" --log-file="$work/log/munged.log" \
  --seed-file="$work/key/munged.seed" >"$work/log/munged.out" 2>&1 &
pids+=($!)
await "munged's socket" test -S "$work/run/munge.sock"

# Two free ports of the loopback address, next to each other.
read -r ctld_port node_port < <(python3 - <<'EOF'
import socket
for first in range(20000, 60000, 7):
    sockets = []
    try:
        for port in (first, first + 1):
            s = socket.socket()
            s.bind(("127.0.0.1", port))
            sockets.append(s)
    except OSError:
        continue
    print(first, first + 1)
    break
EOF
)
user=$(id -un)
export SLURM_CONF=$work/slurm.conf
cat >"$SLURM_CONF" <<EOF
ClusterName=twofoldtest
SlurmctldHost=localhost(127.0.0.1)
SlurmctldPort=$ctld_port
SlurmdPort=$node_port
SlurmUser=$user
SlurmdUser=$user
AuthType=auth/munge
AuthInfo=socket=$work/run/munge.sock
CredType=cred/munge
CommunicationParameters=NoCtldInAddrAny,NoInAddrAny
StateSaveLocation=$work/state
SlurmdSpoolDir=$work/spool
SlurmctldPidFile=$work/run/slurmctld.pid
SlurmdPidFile=$work/run/slurmd.pid
SlurmctldLogFile=$work/log/slurmctld.log
SlurmdLogFile=$work/log/slurmd.log
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
SelectType=select/cons_tres
SelectTypeParameters=CR_Core
JobAcctGatherType=jobacct_gather/none
AccountingStorageType=accounting_storage/none
MpiDefault=none
ReturnToService=2
SlurmdParameters=config_overrides
NodeName=twofoldnode NodeAddr=127.0.0.1 NodeHostname=localhost CPUs=4 State=UNKNOWN
PartitionName=twofold Nodes=twofoldnode Default=YES MaxTime=INFINITE State=UP
EOF
LD_PRELOAD=$loopback_name slurmctld -D -f "$SLURM_CONF" >"$work/log/slurmctld.out" 2>&1 &
pids+=($!)
LD_PRELOAD=$loopback_name slurmd -D -N twofoldnode -f "$SLURM_CONF" >"$work/log/slurmd.out" 2>&1 &
pids+=($!)
node_idle() { [[ $(sinfo -h -n twofoldnode -o %t) == idle ]]; }
await "the node's coming up" node_idle
# Nothing of it listens beyond the loopback address.
open=$(ss -ltnH | awk -v a=":$ctld_port" -v b=":$node_port" '$4 ~ a"$" || $4 ~ b"$" {print $4}')
[[ $(grep -c '^127\.0\.0\.1:' <<<"$open") -eq 2 && $(wc -l <<<"$open") -eq 2 ]] ||
  fail "the daemons do not listen on 127.0.0.1 alone: $open"

# Bounds that end every deal on a proof, a win or the memory, so that the two runs settle
# the same rows alike however busy the machine is.
study=(--first-deals 40 --seconds 300 --memory 32)
"$top/scripts/study-slurm" --shards 4 --dir "$work/shards" --out "$work/merged.csv" \
  --solver "$solver" -- "${study[@]}" >"$work/log/study-slurm.out" 2>&1 ||
  fail "study-slurm failed: $(cat "$work/log/study-slurm.out")"
"$solver" "${study[@]}" --threads 4 --out "$work/one.csv" >"$work/log/one.out" 2>&1 ||
  fail "the study in one process failed: $(tail -n 3 "$work/log/one.out")"

# The columns that do not depend on how fast the machine was.
settled() { cut -d, -f1-5,9- "$1"; }
[[ $(wc -l <"$work/merged.csv") -eq 41 ]] || fail "the merged table has not 40 rows"
diff <(settled "$work/one.csv") <(settled "$work/merged.csv") >"$work/log/diff" ||
  fail "the merged table differs from the one-process study: $(head -n 5 "$work/log/diff")"
echo "slurm test: 40 first deals in 4 shards through Slurm, merged, as in one process"
