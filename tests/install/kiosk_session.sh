#!/usr/bin/env bash
# The exam session for real: the packaged launcher started as a display manager starts it, the
# real cage and the installed client. This machine has no seat, so cage draws into a headless
# weston instead of a screen (the one thing bound over the system here: /usr/bin/cage becomes a
# wrapper that says so and records what the launcher gave it). In a private mount namespace an
# exam account of the test's own takes a test through cage's Xwayland by keys and clicks: sign
# in, start, finish, read the summary; the client signs the student out by itself, and
# "Завершить сеанс" ends the session. KIOSK_SHOTS=DIR keeps the screenshots. Exit 77 (skipped)
# where it cannot run.
set -euo pipefail
build=$1
for tool in unshare cage weston Xwayland xdotool dbus-run-session weston-screenshooter useradd python3; do
  command -v "$tool" >/dev/null || { echo "skipped: needs $tool"; exit 77; }
done
if [ "$(id -u)" -ne 0 ] || ! unshare -m true 2>/dev/null; then
  echo "skipped: needs root and mount namespaces"; exit 77
fi

# shellcheck source=scratch_workstation.sh
. "$(dirname "$0")/scratch_workstation.sh"
scratch_workstation_enter "$0" "$build" "${2:-}"
scratch_workstation_mount
fail() {
  echo "FAIL $*"
  [ -f "$work/run/weston.log" ] && tail -n 5 "$work/run/weston.log"
  [ -f "$work/session.log" ] && tail -n 20 "$work/session.log"
  exit 1
}
DPKG_ROOT= sh "$work/control/postinst" configure >/dev/null

exam=qzkiosktest
useradd -m -s /bin/bash "$exam"
"$tool" workstation kiosk --account $exam >/dev/null 2>&1 || fail "workstation kiosk"
"$tool" demo "$work/demo" >/dev/null
chown -R $exam: "$work/demo"
echo demo | "$tool" cert write $program/Student.cert --server sqlite --port 1433 \
  --database "$work/demo/demo.sqlite" --login demo >/dev/null
results() { python3 -c 'import sqlite3,sys; print(sqlite3.connect(sys.argv[1]).execute("select count(*) from LocalTable_Res").fetchone()[0])' "$work/demo/demo.sqlite"; }
before=$(results)

# cage draws into the outer weston; what the launcher gave it is recorded first.
cp /usr/bin/cage "$work/cage.real"
cat >"$work/cage" <<EOF
#!/bin/sh
env | sort >"$work/record/env"; printf '%s\n' "\$@" >"$work/record/argv"
exec env WAYLAND_DISPLAY=outer WLR_BACKENDS=wayland WLR_RENDERER=pixman "$work/cage.real" "\$@"
EOF
chmod 755 "$work/cage"
mount --bind "$work/cage" /usr/bin/cage
exec_line=$(sed -n 's/^Exec=//p' /usr/share/wayland-sessions/quizorium-exam.desktop 2>/dev/null ||
  sed -n 's/^Exec=//p' "$work/root/usr/share/wayland-sessions/quizorium-exam.desktop")

mkdir -m 700 "$work/run"; chown $exam: "$work/run"
cat >"$work/session.sh" <<EOF
#!/bin/bash
# The display manager's part: a screen, then the session's Exec with what a profile might add.
export XDG_RUNTIME_DIR=$work/run
ini=\$(mktemp); printf '[core]\nidle-time=0\n[shell]\npanel-position=none\n' >"\$ini"
weston --backend=headless-backend.so --use-pixman --width=1366 --height=768 --shell=desktop-shell.so \
  --debug --socket=outer --config="\$ini" --idle-time=0 >"\$XDG_RUNTIME_DIR/weston.log" 2>&1 & outer=\$!
for i in \$(seq 100); do [ -S "\$XDG_RUNTIME_DIR/outer" ] && break; sleep 0.1; done
env LD_PRELOAD=$work/slow-clock.so QT_PLUGIN_PATH=$work/evil JUNK=1 $exec_line --evil
echo \$? >"$work/record/session-ended"
kill \$outer
EOF
chmod 755 "$work/session.sh"
as_exam() { setpriv --reuid=$exam --regid=$exam --init-groups env -i HOME=/home/$exam PATH=/usr/bin:/bin LANG=C.UTF-8 "$@"; }
(cd /tmp && as_exam dbus-run-session -- "$work/session.sh" >"$work/session.log" 2>&1) &
trap 'pkill -KILL -u $exam || true' EXIT

# The client's display is cage's Xwayland.
for i in $(seq 100); do
  client=$(pgrep -u $exam -x quizorium-stude | head -n 1 || true)
  [ -n "$client" ] && break; sleep 0.2
done
[ -n "$client" ] || fail "the client did not start in the session"
display=$(tr '\0' '\n' <"/proc/$client/environ" | sed -n 's/^DISPLAY=//p')
[ -n "$display" ] || fail "the client has no X display"
x() { as_exam DISPLAY="$display" "$@"; }
shots=${KIOSK_SHOTS:-$work/shots}
mkdir -p "$shots"; chmod 777 "$shots"
shot() { (cd "$shots" && as_exam XDG_RUNTIME_DIR="$work/run" WAYLAND_DISPLAY=outer weston-screenshooter >/dev/null 2>&1 &&
  mv wayland-screenshot-*.png "$1.png") || true; }
await_window() {
  for i in $(seq 100); do x xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 && return 0; sleep 0.2; done
  return 1
}
sleep 2

# What the launcher gave cage: the fixed environment, nothing of its caller's.
grep -q '^LD_PRELOAD=\|^QT_PLUGIN_PATH=\|^JUNK=' "$work/record/env" && fail "the caller's environment reached cage"
grep -qx 'QT_QPA_PLATFORM=xcb' "$work/record/env" || fail "cage's environment: $(cat "$work/record/env")"
[ "$(cat "$work/record/argv")" = "--
/opt/quizorium-student/quizorium-student
--kiosk" ] || fail "cage's command line: $(cat "$work/record/argv")"
shot 1-first-screen

x xdotool key ctrl+l
await_window 'Карточка студента' || fail "Ctrl+L opened no sign-in"
x xdotool type --delay 30 2610001
x xdotool key Tab
x xdotool type --delay 30 'Иванов'
x xdotool key Return
sleep 3
shot 2-signed-in-check
x xdotool key Return # "Продолжить" has the focus
sleep 3
x xdotool mousemove 71 73 click 1 # "Выбрать дисциплину"
await_window 'Выберите дисциплину' || fail "the chooser did not open"
x xdotool key Return
sleep 4
shot 3-test
x xdotool mousemove 700 300 click 1
x xdotool mousemove 762 73 click 1 # "Завершить тест"
sleep 2
shot 4-confirm
x xdotool key shift+Tab Return # "Да"
sleep 3
shot 5-summary
[ "$(results)" = $((before + 1)) ] || fail "no result row was stored ($before before, $(results) now)"
x xdotool key Return
sleep 2
shot 6-next-student
x xdotool mousemove 170 14 click 1 2>/dev/null || true # "Завершить сеанс": the display goes with the session
for i in $(seq 100); do [ -f "$work/record/session-ended" ] && break; sleep 0.2; done
[ -f "$work/record/session-ended" ] || fail "the session did not end when the client closed"
[ "$(cat "$work/record/session-ended")" = 0 ] || fail "the session ended with status $(cat "$work/record/session-ended")"
pgrep -u $exam -x quizorium-stude >/dev/null && fail "the client still runs"
echo "1 passed, 0 failed"
