#!/usr/bin/env bash
# The packages on a workstation, for real, in a private mount namespace (needs root): /etc is a
# scratch copy there and /home, /var/lib, /var/log and /opt are empty, so the student package's
# postinst runs addgroup itself, the tool's commands change the account files as on a
# workstation, and nothing outside the namespace changes. The exam session's launcher runs as the
# exam account from the packaged path with a fake /usr/bin/cage (the lowest level it can be seen
# at without a seat), started with a hostile environment and arguments: the fake records its
# command line, folder and environment. Exit 77 (skipped) where it cannot run.
set -euo pipefail
build=$1
if [ "$(id -u)" -ne 0 ] || ! unshare -m true 2>/dev/null || ! command -v addgroup >/dev/null; then
  echo "skipped: needs root, mount namespaces and adduser"; exit 77
fi
test -e /usr/bin/cage || { echo "skipped: /usr/bin/cage is needed as a place for the fake"; exit 77; }

# shellcheck source=scratch_workstation.sh
. "$(dirname "$0")/scratch_workstation.sh"
scratch_workstation_enter "$0" "$build" "${2:-}"
scratch_workstation_mount
fail() { echo "FAIL $*"; exit 1; }
mode_of() { stat -c '%U:%G %a' "$1"; }

# Written before the package made the group: as the tool writes it anywhere, and it says so.
echo pw | "$tool" cert write $program/Student.cert --server s --port 1433 --database d --login l >"$work/said"
grep -q 'Группы quizorium на этом компьютере нет' "$work/said" || fail "cert write did not say the group is missing"
[ "$(mode_of $program/Student.cert)" = "root:root 644" ] || fail "cert before the group: $(mode_of $program/Student.cert)"

# postinst makes the system group and gives it the file; a second run changes nothing.
for run in first again; do
  sh "$work/control/postinst" configure || fail "postinst ($run) failed"
  [ "$(grep -c '^quizorium:' /etc/group)" = 1 ] || fail "postinst ($run): group lines $(grep -c '^quizorium:' /etc/group)"
done
gid=$(getent group quizorium | cut -d: -f3)
[ "$gid" -lt 1000 ] || fail "quizorium is no system group (gid $gid)"
[ "$(mode_of $program/Student.cert)" = "root:quizorium 640" ] || fail "postinst left the cert $(mode_of $program/Student.cert)"
[ "$(stat -c %a $program/Temp)" = 1777 ] || fail "Temp is $(stat -c %a $program/Temp)"

# Now the tool gives both a new file and one it replaces to the group.
rm $program/Student.cert
for what in new replaced; do
  [ "$what" = new ] || chmod 0644 $program/Student.cert
  echo pw | "$tool" cert write $program/Student.cert --server s --port 1433 --database d --login l >"$work/said"
  [ "$(mode_of $program/Student.cert)" = "root:quizorium 640" ] || fail "cert write ($what): $(mode_of $program/Student.cert)"
  grep -q 'группа quizorium, права 0640' "$work/said" || fail "cert write ($what) said: $(cat "$work/said")"
done

# The exam account on the real files: useradd makes it, the tool sets its session and group. The
# names are the test's own: the copy of /etc holds the machine's accounts.
exam=qzexamtest
other=qzothertest
useradd -m -s /bin/bash $exam
"$tool" workstation kiosk --account $exam >"$work/said" || fail "workstation kiosk: $(cat "$work/said")"
id -nG $exam | tr ' ' '\n' | grep -qx quizorium || fail "$exam is not in group quizorium: $(id -nG $exam)"
grpck -r >/dev/null || fail "grpck finds /etc/group and /etc/gshadow inconsistent"
grep -qx 'Session=quizorium-exam' /var/lib/AccountsService/users/$exam || fail "no AccountsService session"
[ "$(mode_of /var/lib/AccountsService/users/$exam)" = "root:root 600" ] || fail "AccountsService file $(mode_of /var/lib/AccountsService/users/$exam)"
[ "$(mode_of /home/$exam/.dmrc)" = "$exam:$exam 644" ] || fail ".dmrc $(mode_of /home/$exam/.dmrc)"
if [ -e /usr/bin/systemctl ]; then
  [ "$(cat "$work/record/systemctl")" = "try-restart accounts-daemon.service" ] ||
    fail "the tool asked systemctl: $(cat "$work/record/systemctl" 2>/dev/null)"
fi
# The exam account reads the credentials as the client does; another account cannot.
setpriv --reuid=$exam --regid=$exam --init-groups "$tool" cert show $program/Student.cert >/dev/null ||
  fail "the exam account cannot read Student.cert"
useradd -M $other
if setpriv --reuid=$other --regid=$other --init-groups "$tool" cert show $program/Student.cert >/dev/null 2>&1; then
  fail "an account outside group quizorium reads Student.cert"
fi
# Told so, not that the file is damaged, where the client and the tool load it.
setpriv --reuid=$other --regid=$other --init-groups "$tool" query current-attestation \
  --program-folder $program >/dev/null 2>"$work/said" && fail "$other connected with credentials it cannot read"
grep -q "Нет доступа к файлу $program/Student.cert: его читают только учётные записи группы quizorium" "$work/said" ||
  fail "an account outside group quizorium is told: $(cat "$work/said")"

# The launcher. The fake cage and a PATH of impostors, each leaving a mark when it runs.
mkdir -m 777 "$work/evil"
# The environment as the process received it (/proc): the shell adds variables of its own.
cat >"$work/fake-cage" <<FAKE
#!/bin/sh
tr '\0' '\n' </proc/\$\$/environ | sort >$work/record/env
readlink /proc/\$\$/cwd >$work/record/cwd
printf '%s\n' "\$0" "\$@" >$work/record/argv
FAKE
chmod 755 "$work/fake-cage"
mount --bind "$work/fake-cage" /usr/bin/cage
for impostor in env id getent locale grep cage; do
  printf '#!/bin/sh\ntouch %s/record/hijacked\n' "$work" >"$work/evil/$impostor"
  chmod 755 "$work/evil/$impostor"
done
mkdir -p "$work/locale"
mount -t tmpfs none "$work/locale"
cp -a /usr/lib/locale/. "$work/locale/"
mount --bind "$work/locale" /usr/lib/locale

launcher=$(sed -n 's/^Exec=//p' "$work/root/usr/share/wayland-sessions/quizorium-exam.desktop")
uid=$(id -u $exam)
fixed="HOME=/home/$exam
LOGNAME=$exam
PATH=/usr/bin:/bin
QT_QPA_PLATFORM=xcb
SHELL=/bin/false
USER=$exam
XDG_SESSION_TYPE=wayland
XKB_DEFAULT_LAYOUT=us,ru,kz
XKB_DEFAULT_OPTIONS=grp:alt_shift_toggle"
session="XDG_RUNTIME_DIR=/run/user/$uid
XDG_SESSION_ID=7
XDG_SEAT=seat0
XDG_VTNR=2
DBUS_SESSION_BUS_ADDRESS=unix:path=/run/user/$uid/bus"
hostile="LD_PRELOAD=$work/evil/libnothing.so
LD_LIBRARY_PATH=$work/evil
QT_PLUGIN_PATH=$work/evil
QT_QPA_PLATFORM=offscreen
PATH=$work/evil:/usr/bin:/bin
HOME=/tmp
USER=root
LOGNAME=root
SHELL=/bin/bash
LANG=de_DE.UTF-8
DISPLAY=:9
WAYLAND_DISPLAY=wayland-9
XDG_SESSION_TYPE=x11
XKB_DEFAULT_LAYOUT=de
ENV=$work/evil/env
BASH_ENV=$work/evil/env
JUNK=1"
# case: the session's variables given or not; a Russian locale installed or not
for case in "session ru" "session none" "bare ru" "bare none"; do
  read -r variables locale <<<"$case"
  rm -rf /usr/lib/locale/ru_RU.utf8 "$work"/record/*
  lang=C.UTF-8
  if [ "$locale" = ru ]; then cp -a /usr/lib/locale/C.utf8 /usr/lib/locale/ru_RU.utf8; lang=ru_RU.UTF-8; fi
  given=$hostile
  want="$fixed
LANG=$lang"
  if [ "$variables" = session ]; then given="$given
$session"; want="$want
$session"; fi
  mapfile -t environment <<<"$given"
  (cd /tmp && env -i "${environment[@]}" setpriv --reuid=$exam --regid=$exam --init-groups \
      "$launcher" --evil -s -- /bin/sh 2>"$work/stderr") || fail "[$case] the launcher failed: $(cat "$work/stderr")"
  test ! -e "$work/record/hijacked" || fail "[$case] the launcher ran a program from its caller's PATH"
  [ "$(cat "$work/record/env")" = "$(sort <<<"$want")" ] ||
    fail "[$case] cage's environment:
$(diff <(sort <<<"$want") "$work/record/env")"
  [ "$(cat "$work/record/argv")" = "/usr/bin/cage
--
/opt/quizorium-student/quizorium-student
--kiosk" ] || fail "[$case] cage's command line: $(cat "$work/record/argv")"
  [ "$(cat "$work/record/cwd")" = /opt/quizorium-student ] || fail "[$case] cage runs in $(cat "$work/record/cwd")"
done
echo "1 passed, 0 failed"
