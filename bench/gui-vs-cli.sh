#!/usr/bin/env bash
# Upload ALL through the main window against `ostrin-cli upload`, on a virtual
# X display, with the accessibility bridge off and then on (an AT-SPI bus in a
# D-Bus session of its own, QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1), as a screen
# reader's user would run the tool. Prints the core count and both runs.
# Usage: bench/gui-vs-cli.sh BUILD-DIR [ROUNDS]   (a build with -DOSTRIN_BUILD_BENCH=ON)
set -euo pipefail
build="$1"
rounds="${2:-3}"
bench="$(cd "$build" && pwd)/bin/GuiResponsivenessBench"
[ -x "$bench" ] || { echo "no $bench: configure with -DOSTRIN_BUILD_BENCH=ON and build"; exit 2; }
for tool in xvfb-run dbus-run-session /usr/libexec/at-spi-bus-launcher; do
  command -v "$tool" >/dev/null || { echo "missing $tool (scripts/install-deps installs it)"; exit 2; }
done
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
mkdir -m 700 "$scratch/runtime"
cat >"$scratch/with-bridge.sh" <<'SESSION'
set -euo pipefail
/usr/libexec/at-spi-bus-launcher --launch-immediately &
launcher=$!
trap 'kill "$launcher" 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1 && break
  sleep 0.1
done
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$@"
SESSION
echo "cores: $(nproc)"
echo "== accessibility bridge off"
XDG_RUNTIME_DIR="$scratch/runtime" QT_QPA_PLATFORM=xcb xvfb-run -a "$bench" "$rounds"
echo "== accessibility bridge on"
XDG_RUNTIME_DIR="$scratch/runtime" QT_QPA_PLATFORM=xcb \
  xvfb-run -a dbus-run-session -- bash "$scratch/with-bridge.sh" "$bench" "$rounds"
