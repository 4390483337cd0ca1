#!/usr/bin/env bash
# End to end on Windows' serial API: the simulated controller (native) on its
# pseudo-terminal, which Wine maps to COM5; the Windows ostrin-cli under Wine
# reads every parameter through COM5 and then verifies the controller against
# what it saved. Its file must be byte-identical to a native ostrin-cli upload
# from the same simulator.
#
# Usage: com-port-smoke.sh OSTRIN_CLI_EXE NATIVE_BIN_DIR
#   WINEPREFIX must name a prepared Wine prefix (./scripts/windows makes one).
set -euo pipefail

exe="$(realpath "$1")"
bin="$(realpath "$2")"
data="$(cd "$(dirname "$0")/../data" && pwd)"
: "${WINEPREFIX:?WINEPREFIX must name the Wine prefix}"
com5="$WINEPREFIX/dosdevices/com5"
work="$(mktemp -d)"
sim_pid=""
cleanup() {
  if [[ -n "$sim_pid" ]]; then kill -TERM "$sim_pid" 2>/dev/null || true; wait "$sim_pid" 2>/dev/null || true; fi
  rm -f "$com5"
  rm -rf "$work"
}
trap cleanup EXIT

"$bin/ostrin-sim" --load "$data/sample-site.ini" >"$work/sim.out" 2>"$work/sim.err" &
sim_pid=$!
for _ in $(seq 100); do [[ -s "$work/sim.out" ]] && break; sleep 0.05; done
pty="$(head -n 1 "$work/sim.out")"
[[ -n "$pty" ]] || { echo "FAIL: ostrin-sim did not start" >&2; cat "$work/sim.err" >&2; exit 1; }
ln -sfn "$pty" "$com5"

cd "$work"  # Wine's Z: drive holds the whole file system, so relative names work alike for both tools
fail() { echo "FAIL: $1" >&2; cat "$work/$2" >&2; exit 1; }
timeout 300 "$bin/ostrin-cli" upload --port "$pty" --out native.ini >native.log 2>&1 || fail "native upload" native.log
timeout 300 wine "$exe" upload --port COM5 --out windows.ini >upload.log 2>&1 || fail "upload under Wine" upload.log
cmp native.ini windows.ini || fail "the Windows upload differs from the native one" upload.log
timeout 300 wine "$exe" verify --port COM5 --in windows.ini >verify.log 2>&1 || fail "verify under Wine" verify.log
echo "COM port smoke test: upload through COM5 under Wine matches the native upload ($(stat -c %s windows.ini) bytes); verify passed"
