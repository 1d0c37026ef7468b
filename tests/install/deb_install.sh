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
# The menu entry and icon where desktops look for them, naming the installed program.
desktop="$work/root/usr/share/applications/quizorium-student.desktop"
test -f "$desktop" || { echo "FAIL no menu entry under /usr/share/applications"; exit 1; }
test -f "$work/root/usr/share/icons/hicolor/scalable/apps/quizorium-student.svg" || { echo "FAIL no icon"; exit 1; }
exec_path=$(sed -n 's/^Exec=//p' "$desktop")
test -x "$work/root$exec_path" || { echo "FAIL the menu entry runs $exec_path, which the package lacks"; exit 1; }
"$program/quizorium-tool" --help | grep -q 'cert'

# Stripped binaries; a maintainer with an address.
for f in quizorium-student Runer quizorium-tool; do
  if readelf -S "$program/$f" | grep -q '\.debug_info'; then echo "FAIL $f is not stripped"; exit 1; fi
done
dpkg-deb -f "$deb" Maintainer | grep -Eq '<[^>]+@[^>]+>' || { echo "FAIL the maintainer has no address"; exit 1; }

# Purge removes what students extracted; remove keeps it.
dpkg-deb -e "$deb" "$work/control"
mkdir -p "$work/root/opt/quizorium-student/Temp/1000"
echo planted > "$work/root/opt/quizorium-student/Temp/1000/a.wav"
DPKG_ROOT="$work/root" sh "$work/control/postrm" remove
test -f "$work/root/opt/quizorium-student/Temp/1000/a.wav" || { echo "FAIL remove took the Temp folder"; exit 1; }
cp -a "$work/root" "$work/purged"
rm -f "$work/purged/opt/quizorium-student/"{quizorium-student,Runer,quizorium-tool}
DPKG_ROOT="$work/purged" sh "$work/control/postrm" purge
test ! -e "$work/purged/opt/quizorium-student" || { echo "FAIL purge left /opt/quizorium-student"; exit 1; }

# The client shows its main window and keeps running until it is ended.
status=0
QT_QPA_PLATFORM=offscreen timeout 5 "$program/quizorium-student" 2>"$work/stderr" || status=$?
if [ "$status" -ne 124 ]; then
  echo "FAIL the installed client ended with status $status"; cat "$work/stderr"; exit 1
fi
echo "1 passed, 0 failed"
