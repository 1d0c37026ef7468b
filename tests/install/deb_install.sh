#!/usr/bin/env bash
# Builds the two .deb packages, unpacks them into temporary roots and checks what each holds and
# asks for, what lintian says, the exam session's entry, the purge, and that the installed client
# starts offscreen far enough to stay up with its main window. The tests pack with README's
# example maintainer; a plain cpack of a build without QUIZ_PACKAGE_MAINTAINER must stop.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL $*"; exit 1; }

# The maintainer README's install commands give as the example, so that what an operator copies
# from there passes lintian.
readme=$(dirname "$0")/../../README.md
maintainer=$(sed -n 's/.*-DQUIZ_PACKAGE_MAINTAINER="\([^"]*\)".*/\1/p' "$readme" | head -n 1)
[ -n "$maintainer" ] || fail "README gives no example -DQUIZ_PACKAGE_MAINTAINER=\"…\""
# The tests pack with the public default pass phrase, and say so.
allow=(-D CPACK_QUIZ_ALLOW_DEFAULT_PASSPHRASE=ON)
if grep -qx 'QUIZ_PACKAGE_MAINTAINER:STRING=' "$build/CMakeCache.txt"; then
  if (cd "$build" && cpack -G DEB -B "$work/plain" "${allow[@]}" >"$work/plain.log" 2>&1); then
    fail "cpack made packages with no maintainer"
  fi
  grep -q 'QUIZ_PACKAGE_MAINTAINER' "$work/plain.log" || fail "cpack stopped without naming the setting: $(cat "$work/plain.log")"
  ! ls "$work"/plain/*.deb >/dev/null 2>&1 || fail "cpack left packages with no maintainer"
fi
(cd "$build" && cpack -G DEB -B "$work/out" -D CPACK_DEBIAN_PACKAGE_MAINTAINER="$maintainer" "${allow[@]}" \
  >"$work/cpack.log" 2>&1) || fail "cpack: $(cat "$work/cpack.log")"
student=$(ls "$work"/out/quizorium-student_*.deb)
operator=$(ls "$work"/out/quizorium-operator_*.deb)
test "$(ls "$work"/out/*.deb | wc -l)" -eq 2 || fail "cpack made other packages: $(ls "$work"/out)"

# Each package holds its own files and nothing else; a workstation needs only the student one.
files_of() { dpkg-deb -c "$1" | awk '$1 !~ /^d/ {print $6}' | sort; }
want_student="./opt/quizorium-student/Runer
./opt/quizorium-student/quizorium-exam-session
./opt/quizorium-student/quizorium-student
./usr/share/applications/quizorium-student.desktop
./usr/share/doc/quizorium-student/changelog.Debian.gz
./usr/share/doc/quizorium-student/copyright
./usr/share/icons/hicolor/scalable/apps/quizorium-student.svg
./usr/share/wayland-sessions/quizorium-exam.desktop"
[ "$(files_of "$student")" = "$want_student" ] || fail "the student package holds: $(files_of "$student")"
[ "$(files_of "$operator")" = "./opt/quizorium-student/quizorium-room
./opt/quizorium-student/quizorium-tool
./usr/share/doc/quizorium-operator/changelog.Debian.gz
./usr/share/doc/quizorium-operator/copyright" ] ||
  fail "the operator package holds: $(files_of "$operator")"

field() { dpkg-deb -f "$1" "$2" | tr ',' '\n' | sed 's/^ *//; s/ *(.*//'; }
for dep in vlc-plugin-base tdsodbc odbcinst fonts-dejavu-core cage xwayland adduser sqlite3 libqt6widgets6 libvlc5; do
  field "$student" Depends | grep -qx "$dep" || fail "quizorium-student does not depend on $dep"
done
field "$student" Suggests | grep -qx libreoffice-writer-nogui || fail "quizorium-student does not suggest LibreOffice"
# The tool's libraries come from the scan of its binary.
for dep in libqt6core6 libpoppler-qt6-3 tdsodbc; do
  field "$operator" Depends | grep -qx "$dep" || fail "quizorium-operator does not depend on $dep"
done
for deb in "$student" "$operator"; do
  [ "$(dpkg-deb -f "$deb" Maintainer)" = "$maintainer" ] || fail "$(basename "$deb"): maintainer $(dpkg-deb -f "$deb" Maintainer)"
  # An extended description: lines after the synopsis.
  [ "$(dpkg-deb -f "$deb" Description | wc -l)" -ge 3 ] || fail "$(basename "$deb") has no extended description"
  # Quotes and list separators of CMake must not reach the text.
  if dpkg-deb -f "$deb" Description | grep -q ';[^ ]'; then fail "$(basename "$deb")'s description is mangled"; fi
done

# lintian's errors and warnings: only the program folder under /opt, which is by design. It runs
# as an ordinary account where it can, as lintian asks.
as_user=()
if [ "$(id -u)" -eq 0 ] && command -v runuser >/dev/null; then
  chmod 755 "$work" "$work/out"
  as_user=(runuser -u nobody --)
fi
# From a folder that account may enter: the build folder may be closed to it.
(cd "$work" && "${as_user[@]}" lintian "$student" "$operator") >"$work/lintian" 2>&1 || true
grep -q . "$work/lintian" || fail "lintian said nothing at all (not even dir-or-file-in-opt)"
if grep -Ev '^[EW]: quizorium-(student|operator): dir-or-file-in-opt( |$)' "$work/lintian" | grep -E '^[EW]:'; then
  fail "lintian: see above"
fi
if grep -Ev '^[EWIPNX]: ' "$work/lintian" | grep .; then fail "lintian did not run: see above"; fi

dpkg -x "$student" "$work/root"
dpkg -x "$operator" "$work/root"
program="$work/root/opt/quizorium-student"
for f in quizorium-student Runer quizorium-tool quizorium-exam-session; do
  test -x "$program/$f" || fail "missing $f"
done
for f in quizorium-student Runer quizorium-tool; do
  if readelf -S "$program/$f" | grep -q '\.debug_info'; then fail "$f is not stripped"; fi
done
"$program/quizorium-tool" --help | grep -q 'workstation' || fail "the packaged tool has no workstation command"

# The menu entry and the exam session run what the package installs.
entry_value() { sed -n "s/^$2=//p" "$1"; }
desktop="$work/root/usr/share/applications/quizorium-student.desktop"
test -x "$work/root$(entry_value "$desktop" Exec)" || fail "the menu entry runs what the package lacks"
session="$work/root/usr/share/wayland-sessions/quizorium-exam.desktop"
[ "$(entry_value "$session" Name)" = "Квизориум: экзамен" ] || fail "session name $(entry_value "$session" Name)"
[ "$(entry_value "$session" Exec)" = /opt/quizorium-student/quizorium-exam-session ] ||
  fail "the session runs $(entry_value "$session" Exec)"
[ "$(entry_value "$session" Type)" = Application ] || fail "the session entry is no application"

# Purge removes the whole program folder: what students extracted, the credentials and what an
# update left; remove keeps them. The operator's tool, when its package stays, stays too.
dpkg-deb -e "$student" "$work/control"
mkdir -p "$program/Temp/1000"
echo planted > "$program/Temp/1000/a.wav"
echo secret > "$program/Student.cert"
for left in update-in-progress.json update.lock Runer.backup quizorium-student.download; do echo x > "$program/$left"; done
DPKG_ROOT="$work/root" sh "$work/control/postrm" remove
test -f "$program/Temp/1000/a.wav" || fail "remove took the Temp folder"
test -f "$program/Student.cert" || fail "remove took Student.cert"
for kept in tool none; do
  rm -rf "$work/purged"
  cp -a "$work/root" "$work/purged"
  rm -f "$work/purged/opt/quizorium-student/"{quizorium-student,Runer,quizorium-exam-session}
  [ $kept = tool ] || rm -f "$work/purged/opt/quizorium-student/"{quizorium-tool,quizorium-room}
  DPKG_ROOT="$work/purged" sh "$work/control/postrm" purge
  if [ $kept = tool ]; then
    [ "$(ls -A "$work/purged/opt/quizorium-student" | tr '\n' ' ')" = "quizorium-room quizorium-tool " ] ||
      fail "purge beside the operator's tool left: $(ls -A "$work/purged/opt/quizorium-student")"
  else
    test ! -e "$work/purged/opt/quizorium-student" || fail "purge left: $(ls -A "$work/purged/opt/quizorium-student")"
  fi
done

# The client shows its main window and keeps running until it is ended.
status=0
QT_QPA_PLATFORM=offscreen timeout 5 "$program/quizorium-student" 2>"$work/stderr" || status=$?
if [ "$status" -ne 124 ]; then
  cat "$work/stderr"; fail "the installed client ended with status $status"
fi
echo "1 passed, 0 failed"
