#!/usr/bin/env bash
# Installs the package that ./scripts/package wrote, as an operator would,
# checks what it put in place, runs the installed command-line tool, and
# removes the package again. Needs root (CI runs as root).
# Usage: tests/package/install-check.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
deb=(dist/ostrin-cfg_*.deb)
[ -f "${deb[0]}" ] || { echo "no package in dist/: run ./scripts/package first" >&2; exit 1; }

work="$(mktemp -d)"
cleanup() {
  DEBIAN_FRONTEND=noninteractive apt-get remove -y -q ostrin-cfg >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT

DEBIAN_FRONTEND=noninteractive apt-get install -y -q "./${deb[0]}" >/dev/null
dpkg-deb -f "${deb[0]}" Package Version Depends

desktop-file-validate /usr/share/applications/ostrin-cfg.desktop
appstreamcli validate --no-net /usr/share/metainfo/org.ostrin.cfg.metainfo.xml >/dev/null
for f in /usr/bin/ostrin-cfg /usr/bin/ostrin-sim /usr/share/icons/hicolor/scalable/apps/ostrin-cfg.svg \
         /usr/share/man/man1/ostrin-cli.1.gz /usr/share/man/man1/ostrin-cfg.1.gz; do
  [ -f "$f" ] || { echo "missing after install: $f" >&2; exit 1; }
done

/usr/bin/ostrin-cli --version
# An empty file saves as a new data file from the defaults.
: >"$work/site.ini"
/usr/bin/ostrin-cli resave --in "$work/site.ini" --out "$work/site.ini"
grep -q '^\[General\]' "$work/site.ini" || { echo "resave wrote no data file" >&2; exit 1; }
echo "Package installs, runs and removes cleanly."
