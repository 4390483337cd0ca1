#!/usr/bin/env bash
# The real desktop tool over the AT-SPI bus (in an AtspiSession.sh session):
# it runs against the simulated controller with a data file whose ports 1 and
# 2 differ, and AtspiToggle.py opens Timers, toggles "Port 2" through its
# accessible action and reads a box back. Exits 77 where AtspiSession.sh does.
# Usage: AtspiSmoke.sh PATH-TO-ostrin-cfg PATH-TO-ostrin-sim
set -euo pipefail
program="$1"
simulator="$2"
here="$(cd "$(dirname "$0")" && pwd)"
/usr/bin/python3 -c 'import pyatspi' || { echo "missing python3-pyatspi (scripts/install-deps installs it)"; exit 1; }
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
printf '[Port 1]\r\nHang_Timer1=111\r\n[Port 2]\r\nHang_Timer1=222\r\n' >"$scratch/site.ini"
cat >"$scratch/tool.sh" <<'TOOL'
set -euo pipefail
program="$1" simulator="$2" here="$3" scratch="$4"
pids=()
trap 'for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done' EXIT
"$simulator" --link "$scratch/ostrin-port" >"$scratch/sim.out" &
pids+=($!)
for _ in $(seq 50); do [ -e "$scratch/ostrin-port" ] && break; sleep 0.1; done
"$program" --port "$scratch/ostrin-port" "$scratch/site.ini" &
pids+=($!)
timeout 60 /usr/bin/python3 "$here/AtspiToggle.py" 111 222
TOOL
"$here/AtspiSession.sh" bash "$scratch/tool.sh" "$program" "$simulator" "$here" "$scratch"
