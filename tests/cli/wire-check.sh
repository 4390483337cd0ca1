#!/usr/bin/env bash
# The bytes on the wire of ostrin-cli's controller commands, compared with the
# recorded ones in tests/data/wire/. Each command runs against a fresh
# ostrin-sim (unpaced) with --trace; the trace is reduced to one line per link
# unit (a frame or a DLE pair) with its direction, without the times and the
# burst boundaries, which depend on scheduling. The tool's answer to a frame
# (DLE ACK or DLE NAK) goes out when its transmitter is next idle, so it may
# follow the tool's next request; it is written directly after the frame it
# answers. The answer to the last frame races the closing of the port and is
# left out. The clock and date fields of set-clock's frames are masked: they
# are the computer's time.
#
# Usage: wire-check.sh BIN_DIR DATA_DIR [--record]
#   --record writes the traces of this build as the recorded ones.
set -euo pipefail

bin="$1"
data="$2"
record="${3:-}"
golden="$data/wire"
work="$(mktemp -d)"
sim_pid=""
cleanup() {
  if [[ -n "$sim_pid" ]]; then kill -TERM "$sim_pid" 2>/dev/null || true; wait "$sim_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# One link unit per line: "-> 10 02 ... 10 03 H L" or "<- 10 06".
normalise() {
  awk '
    function flush_unit() { if (unit != "") print dir unit; unit = "" }
    /^#/ || NF < 2 { next }
    {
      if ($2 != dir) { state = 0; flush_unit(); dir = $2 }
      for (i = 3; i <= NF; i++) {
        b = $i
        unit = unit " " b
        if (state == 0)      { state = (b == "10") ? 1 : 0; if (state == 0) flush_unit() }
        else if (state == 1) { if (b == "02") state = 2; else { state = 0; flush_unit() } }
        else if (state == 2) { if (b == "10") state = 3 }
        else if (state == 3) { state = (b == "03") ? 4 : 2 }
        else if (state == 4) { state = 5 }
        else if (state == 5) { state = 0; flush_unit() }
      }
    }
    END { flush_unit() }
  '
}

# Puts the tool's k-th answer (-> 10 06 or -> 10 15) after the controller's
# k-th frame; the last frame's answer is dropped, answers beyond the frames
# (to an enquiry) follow at the end.
place_answers() {
  awk '
    /^-> 10 (06|15)$/ { answers[++nanswers] = $0; next }
    { units[++nunits] = $0; if ($0 ~ /^<- 10 02/) frameAt[nunits] = ++nframes }
    END {
      for (i = 1; i <= nunits; i++) {
        print units[i]
        k = frameAt[i]
        if (k != "" && k < nframes && k <= nanswers) print answers[k]
      }
      for (k = nframes + 1; k <= nanswers; k++) print answers[k] " (extra)"
    }
  '
}

# Masks the fields of the frames that carry the clock (codes 05 and 07).
mask_clock() {
  sed -E 's/^-> 10 02 (05|07)( [0-9A-F]{2})+$/-> 10 02 \1 (clock)/'
}

start_sim() {
  rm -f "$work/sim.out"
  "$bin/ostrin-sim" "$@" >"$work/sim.out" 2>"$work/sim.err" &
  sim_pid=$!
  for _ in $(seq 1 200); do
    if [[ -s "$work/sim.out" ]]; then break; fi
    sleep 0.05
  done
  port="$(head -n 1 "$work/sim.out")"
  [[ -n "$port" ]] || { echo "ostrin-sim did not start" >&2; cat "$work/sim.err" >&2; exit 1; }
}

stop_sim() {
  kill -TERM "$sim_pid"
  wait "$sim_pid" || true
  sim_pid=""
}

sed -E 's/^Hang_Timer1=20(\r?)$/Hang_Timer1=21\1/' "$data/sample-site.ini" >"$work/one-difference.ini"
grep -q "^Hang_Timer1=21" "$work/one-difference.ini"

# name | simulator arguments | command and its arguments
cases=(
  "upload|--load $data/sample-site.ini|upload --out $work/upload.ini"
  "download|--load $data/sample-site.ini|download --in $data/sample-site.ini"
  "sync|--load $data/sample-site.ini|sync --in $work/one-difference.ini"
  "version||version"
  "commit||commit"
  "restart||restart"
  "set-clock||set-clock"
  "default||default --yes"
  "erase||erase --yes"
)

failed=0
for entry in "${cases[@]}"; do
  IFS='|' read -r name sim_args command <<<"$entry"
  # shellcheck disable=SC2086
  start_sim $sim_args
  set +e
  # shellcheck disable=SC2086
  "$bin/ostrin-cli" $command --port "$port" --trace "$work/$name.trace" >"$work/$name.out" 2>"$work/$name.err"
  code=$?
  set -e
  stop_sim
  if [[ $code -ne 0 ]]; then
    echo "FAIL $name: ostrin-cli exited with $code" >&2
    cat "$work/$name.err" >&2
    failed=1
    continue
  fi
  normalise <"$work/$name.trace" | place_answers | mask_clock >"$work/$name.wire"
  if [[ "$record" == "--record" ]]; then
    cp "$work/$name.wire" "$golden/$name.wire"
    echo "recorded $name ($(wc -l <"$work/$name.wire") units)"
  elif cmp -s "$golden/$name.wire" "$work/$name.wire"; then
    echo "ok $name"
  else
    echo "FAIL $name: the wire bytes differ from $golden/$name.wire" >&2
    diff "$golden/$name.wire" "$work/$name.wire" | head -n 20 >&2 || true
    failed=1
  fi
done
exit $failed
