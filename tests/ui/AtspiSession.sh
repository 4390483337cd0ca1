#!/usr/bin/env bash
# Runs a command as a screen reader's user runs the tool: on a virtual X
# display (Qt's xcb platform), in a D-Bus session of its own with the
# accessibility bus of at-spi2-core, and Qt's AT-SPI bridge always on.
# Exits with the command's code; 77 (skipped) where the virtual display or
# D-Bus is missing, except in CI (CI set), where that is a failure (1).
# Usage: AtspiSession.sh COMMAND [ARGUMENT...]
set -euo pipefail
launcher=/usr/libexec/at-spi-bus-launcher
for tool in xvfb-run dbus-run-session dbus-send "$launcher"; do
  if ! command -v "$tool" >/dev/null; then
    echo "missing $tool (scripts/install-deps installs it)"
    [ -n "${CI:-}" ] && exit 1
    exit 77
  fi
done
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
mkdir -m 700 "$scratch/runtime"
cat >"$scratch/session.sh" <<'SESSION'
set -euo pipefail
launcher="$1"
shift
"$launcher" --launch-immediately &
bus=$!
trap 'kill "$bus" 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1 && break
  sleep 0.1
done
"$@"
SESSION
XDG_CONFIG_HOME="$scratch" XDG_RUNTIME_DIR="$scratch/runtime" QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
  xvfb-run -a dbus-run-session -- bash "$scratch/session.sh" "$launcher" "$@"
