#!/usr/bin/env bash
# Builds the .deb, unpacks it into a temporary root and starts the installed client offscreen
# far enough to stay up with its main window.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$build" && cpack -G DEB -B "$work/out" >/dev/null)
deb=$(ls "$work"/out/*.deb)
dpkg-deb -f "$deb" Depends | grep -q 'vlc-plugin-base'
dpkg -x "$deb" "$work/root"
program="$work/root/opt/quizorium-student"
for f in quizorium-student Runer quizorium-tool; do
  test -x "$program/$f" || { echo "FAIL missing $f"; exit 1; }
done
test -f "$work/root/share/applications/quizorium-student.desktop"
"$program/quizorium-tool" --help | grep -q 'cert'

# The client shows its main window and keeps running until it is ended.
status=0
QT_QPA_PLATFORM=offscreen timeout 5 "$program/quizorium-student" 2>"$work/stderr" || status=$?
if [ "$status" -ne 124 ]; then
  echo "FAIL the installed client ended with status $status"; cat "$work/stderr"; exit 1
fi
echo "1 passed, 0 failed"
