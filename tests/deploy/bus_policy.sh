#!/usr/bin/env bash
# The system bus's policy of the exam service, in a private dbus-daemon whose configuration is
# the system bus's default rules and includes the packaged policy file: only the account
# quizorium may own the name; another account may call the service's interface and gets the
# reply, and nothing else of it. Needs root (the callers run as other accounts); the account
# quizorium is made for the test when the machine has none, and removed after. Exit 77 (skipped)
# where it cannot run.
set -euo pipefail
source_dir=$1 holder=$2
if [ "$(id -u)" -ne 0 ] || ! command -v dbus-daemon >/dev/null || ! command -v setpriv >/dev/null; then
  echo "skipped: needs root, dbus-daemon and setpriv"; exit 77
fi
work=$(mktemp -d)
made_account=
daemon=
cleanup() {
  # The account goes only once nothing runs as it.
  for pid in ${holding:-} $daemon; do kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; done
  [ -z "$made_account" ] || userdel quizorium 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL $*"; exit 1; }
if ! getent passwd quizorium >/dev/null; then
  if getent group quizorium >/dev/null; then
    useradd --system --no-create-home --shell /usr/sbin/nologin -g quizorium quizorium
  else
    useradd --system --no-create-home --shell /usr/sbin/nologin -U quizorium
  fi
  made_account=yes
fi
chmod 755 "$work"
cp "$holder" "$work/holder"
cp "$source_dir/packaging/dbus/org.quizorium.Exam1.conf" "$work/"
# The default rules of Debian's system bus (/usr/share/dbus-1/system.conf), then the policy.
cat >"$work/bus.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-BUS Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:path=$work/bus</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <deny own="*"/>
    <deny send_type="method_call"/>
    <allow send_type="signal"/>
    <allow send_requested_reply="true" send_type="method_return"/>
    <allow send_requested_reply="true" send_type="error"/>
    <allow receive_type="method_call"/>
    <allow receive_type="method_return"/>
    <allow receive_type="error"/>
    <allow receive_type="signal"/>
    <allow send_destination="org.freedesktop.DBus" send_interface="org.freedesktop.DBus"/>
    <allow send_destination="org.freedesktop.DBus" send_interface="org.freedesktop.DBus.Introspectable"/>
  </policy>
  <include>$work/org.quizorium.Exam1.conf</include>
</busconfig>
CONF
dbus-daemon --config-file="$work/bus.conf" --nofork --nopidfile 2>"$work/daemon.log" &
daemon=$!
for _ in $(seq 50); do [ -S "$work/bus" ] && break; sleep 0.1; done
[ -S "$work/bus" ] || fail "the bus did not start: $(cat "$work/daemon.log")"
chmod 666 "$work/bus"
address="unix:path=$work/bus"
as() { local who=$1; shift; setpriv --reuid="$who" --regid="$(id -g "$who")" --clear-groups -- "$@"; }
call() { as nobody dbus-send --bus="$address" --print-reply --dest=org.quizorium.Exam1 /org/quizorium/Exam1 "$@" 2>&1; }

# Another account may not own the name.
said=$(cd "$work" && as nobody timeout 5 ./holder "$address" || true)
[ "$said" = "refused: org.freedesktop.DBus.Error.AccessDenied" ] || fail "nobody owning the name: $said"
said=$(as nobody dbus-send --bus="$address" --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
  org.freedesktop.DBus.RequestName string:org.quizorium.Exam1 uint32:4 2>&1 || true)
grep -q AccessDenied <<<"$said" || fail "nobody's RequestName: $said"

# The service's account owns it; another account calls its interface and reads the reply.
# Started straight, not in a subshell: its number is the holder's own, to end it by.
setpriv --reuid=quizorium --regid="$(id -g quizorium)" --clear-groups -- "$work/holder" "$address" \
  >"$work/holder.out" 2>&1 &
holding=$!
for _ in $(seq 50); do grep -q . "$work/holder.out" 2>/dev/null && break; sleep 0.1; done
[ "$(cat "$work/holder.out")" = owned ] || fail "quizorium owning the name: $(cat "$work/holder.out")"
said=$(call org.quizorium.Exam1.SignIn string:2610001 || true)
grep -q 'string "SignIn"' <<<"$said" || fail "a call of the interface: $said"
# Nothing else of the service: another interface, or none.
for method in org.freedesktop.DBus.Properties.GetAll org.quizorium.Other.SignIn; do
  said=$(call "$method" string:org.quizorium.Exam1 || true)
  grep -q AccessDenied <<<"$said" || fail "a call of $method: $said"
done
echo "1 passed, 0 failed"
