#!/usr/bin/env bash
# systemd's own check of the exam service's unit, with its programs' paths pointed at programs
# that exist here; and the bus's activation file names that unit. Exit 77 (skipped) without
# systemd-analyze.
set -euo pipefail
source_dir=$1
command -v systemd-analyze >/dev/null || { echo "skipped: systemd-analyze is not installed"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL $*"; exit 1; }
unit=$source_dir/packaging/quizorium-examd.service
mkdir "$work/bin"
for program in $(sed -n 's#^Exec[A-Za-z]*=[-+!@]*/opt/quizorium-student/\([^ ]*\).*#\1#p' "$unit"); do
  cp /bin/true "$work/bin/$program"
done
sed "s#/opt/quizorium-student/quizorium-#$work/bin/quizorium-#g" "$unit" >"$work/quizorium-examd.service"
(cd "$work" && systemd-analyze verify ./quizorium-examd.service) >"$work/said" 2>&1 ||
  fail "systemd-analyze verify: $(cat "$work/said")"
! grep . "$work/said" || fail "systemd-analyze verify had something to say: see above"
value() { sed -n "s/^$2=//p" "$1"; }
[ "$(value "$unit" Type)" = dbus ] || fail "Type=$(value "$unit" Type)"
[ "$(value "$unit" BusName)" = org.quizorium.Exam1 ] || fail "BusName=$(value "$unit" BusName)"
[ "$(value "$unit" User)" = quizorium ] || fail "User=$(value "$unit" User)"
activation=$source_dir/packaging/dbus/org.quizorium.Exam1.service
[ "$(value "$activation" Name)" = org.quizorium.Exam1 ] || fail "the activation file names $(value "$activation" Name)"
[ "$(value "$activation" SystemdService)" = quizorium-examd.service ] ||
  fail "the activation file starts $(value "$activation" SystemdService)"
echo "1 passed, 0 failed"
