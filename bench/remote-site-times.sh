#!/usr/bin/env bash
# Read-all (ostrin-cli upload) times over the network against the local
# pseudo-terminal: ostrin-sim on its pty, the same served by ostrin-sim
# --listen (socket://), and, when ser2net is installed, ser2net's raw and
# RFC 2217 accepters in front of the pty; each with the simulator's reply
# delay at 0, 50, 100 and 200 ms (a distant site). Prints per case the mean
# seconds of RUNS uploads, the frames the simulator received beyond the
# 647 of one clean upload (the retries), and whether every upload completed.
# Loopback only.
#
# Usage: [DELAYS="0 50"] bench/remote-site-times.sh BUILD_DIR [RUNS]
set -u
bin="${1:?usage: $0 BUILD_DIR [RUNS]}/bin"
runs="${2:-3}"
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT
ser2net=$(command -v ser2net || ls /usr/sbin/ser2net 2>/dev/null || true)
clean_frames=647  # the version query and 646 reads

# A port of 127.0.0.1 nothing listens on (from /proc/net/tcp).
free_port() {
  local port
  while :; do
    port=$(shuf -i 20000-60000 -n 1)
    grep -q "0100007F:$(printf '%04X' "$port") " /proc/net/tcp || { echo "$port"; return; }
  done
}

# start_sim OUT ARGS...: the simulator in the background; its port in sim_port, its pid in sim_pid.
start_sim() {
  local out="$1"; shift
  "$bin/ostrin-sim" "$@" >"$out" 2>"$out.err" &
  sim_pid=$!
  pids+=("$sim_pid")
  sim_port=
  while [ -z "$sim_port" ]; do sleep 0.05; sim_port=$(head -n 1 "$out"); done
}

# measure NAME URL_MAKER DELAY: RUNS uploads through a fresh simulator.
measure() {
  local name="$1" kind="$2" delay="$3"
  local args=(--reply-delay "$delay")
  [ "$kind" = listen ] && args+=(--listen 127.0.0.1:0)
  start_sim "$work/sim.out" "${args[@]}"
  local url="$sim_port" s2n_pid=""
  if [ "$kind" = raw ] || [ "$kind" = rfc2217 ]; then
    local port; port=$(free_port)
    local accepter="tcp,127.0.0.1,$port"
    [ "$kind" = rfc2217 ] && accepter="telnet(rfc2217),$accepter"
    printf '%%YAML 1.1\n---\nconnection: &site\n  accepter: %s\n  connector: serialdev,%s,57600n82,local\n  options:\n    kickolduser: true\n    chardelay: false\n' \
      "$accepter" "$sim_port" >"$work/ser2net.yaml"
    "$ser2net" -n -u -c "$work/ser2net.yaml" -P "$work/ser2net.pid" >/dev/null 2>&1 &
    s2n_pid=$!
    pids+=("$s2n_pid")
    sleep 0.5
    url="socket://127.0.0.1:$port"
    [ "$kind" = rfc2217 ] && url="rfc2217://127.0.0.1:$port"
  fi
  local total=0 completed=0
  for _ in $(seq 1 "$runs"); do
    local start end
    start=$(date +%s.%N)
    "$bin/ostrin-cli" upload --port "$url" --out "$work/up.ini" >/dev/null 2>&1 && completed=$((completed + 1))
    end=$(date +%s.%N)
    total=$(awk -v t="$total" -v a="$start" -v b="$end" 'BEGIN { print t + b - a }')
  done
  [ -n "$s2n_pid" ] && { kill "$s2n_pid"; wait "$s2n_pid" 2>/dev/null; }
  kill "$sim_pid"; wait "$sim_pid" 2>/dev/null
  local frames; frames=$(sed -n 's/^ostrin-sim: \([0-9]*\) frames.*/\1/p' "$work/sim.out.err")
  printf '%-22s delay %3s ms  %6.2f s  retries %3d  completed %d/%d\n' "$name" "$delay" \
 "$(awk -v t="$total" -v n="$runs" 'BEGIN { print t / n }')" $(( ${frames:-0} - clean_frames * runs )) "$completed" "$runs"
}

echo "nproc $(nproc); $runs uploads per case"
for delay in ${DELAYS:-0 50 100 200}; do
  measure "local pty" pty "$delay"
  measure "socket:// (sim)" listen "$delay"
  if [ -n "$ser2net" ]; then
    measure "socket:// (ser2net)" raw "$delay"
    measure "rfc2217:// (ser2net)" rfc2217 "$delay"
  fi
done
