#!/usr/bin/env bash
# ostrin-cli upload under Wine through COM5 next to the native one, against
# one simulated controller paced at the line rate (ostrin-sim --pace, as the
# other transfer benchmarks): ROUNDS of each, alternating, then the medians and
# their ratio (Wine / native; the goal is within 1.2) and the size of the exe.
#
# Usage: bench/wine-upload.sh [ROUNDS] [WINDOWS_BUILD_DIR] [NATIVE_BUILD_DIR]
#   defaults: 5 rounds, build-windows (with its Wine prefix; ./scripts/windows
#   makes both), build; the exe is dist/windows/ostrin-cli.exe.
set -euo pipefail
cd "$(dirname "$0")/.."
rounds="${1:-5}"
windows_build="${2:-build-windows}"
bin="$(realpath "${3:-build}/bin")"
exe="$(realpath dist/windows/ostrin-cli.exe)"
source scripts/wine-environment "$windows_build"
start_wine

work="$(mktemp -d)"
sim_pid=""
com5="$WINEPREFIX/dosdevices/com5"
cleanup() {
  if [[ -n "$sim_pid" ]]; then kill -TERM "$sim_pid" 2>/dev/null || true; wait "$sim_pid" 2>/dev/null || true; fi
  rm -f "$com5"
  rm -rf "$work"
  wineserver --kill 2>/dev/null || true
}
trap cleanup EXIT

"$bin/ostrin-sim" --pace --load tests/data/sample-site.ini >"$work/sim.out" 2>"$work/sim.err" &
sim_pid=$!
for _ in $(seq 100); do [[ -s "$work/sim.out" ]] && break; sleep 0.05; done
pty="$(head -n 1 "$work/sim.out")"
ln -sfn "$pty" "$com5"
cd "$work"

# seconds COMMAND...: runs it and prints its wall time; fails when it fails.
seconds() {
  local start end
  start=$(date +%s.%N)
  "$@" >run.log 2>&1 || { echo "failed: $*" >&2; cat run.log >&2; exit 1; }
  end=$(date +%s.%N)
  awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f\n", b - a }'
}
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

: >native.times
: >wine.times
for round in $(seq "$rounds"); do
  native=$(seconds "$bin/ostrin-cli" upload --port "$pty" --out native.ini)
  wine=$(seconds wine "$exe" upload --port COM5 --out windows.ini)
  echo "$native" >>native.times
  echo "$wine" >>wine.times
  echo "round $round: native $native s, Wine $wine s"
done
native_median=$(median <native.times)
wine_median=$(median <wine.times)
printf 'median of %d: native ostrin-cli upload %.2f s, Wine ostrin-cli.exe upload %.2f s, ratio %.3f\n' "$rounds" \
  "$native_median" "$wine_median" "$(awk -v w="$wine_median" -v n="$native_median" 'BEGIN { print w / n }')"
echo "dist/windows/ostrin-cli.exe: $(stat -c %s "$exe") bytes"
