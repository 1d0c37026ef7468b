#!/usr/bin/env bash
# workstation kiosk through the real PAM stacks: in a private mount namespace whose /etc is a
# copy of this machine's, with a throwaway account, pamtester's account check of the
# text-console login and of SSH refuses the account after kiosk, and a display manager's stack
# (lightdm-test: common-auth, common-account and common-session, as LightDM's own) still accepts
# it; --undo lets it log in again. Exit 77 (skipped) where it cannot run.
set -euo pipefail
tool=$1
if [ "$(id -u)" -ne 0 ] || ! unshare -m true 2>/dev/null || ! command -v pamtester >/dev/null; then
  echo "skipped: needs root, mount namespaces and pamtester"; exit 77
fi
[ -e /etc/pam.d/login ] || { echo "skipped: no /etc/pam.d/login (package login)"; exit 77; }
if [ "${1:-}" != --inside ]; then
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  exec unshare -m --propagation private bash "$0" --inside "$tool" "$work"
fi
tool=$2 work=$3
cp -a /etc "$work/etc"
mount --bind "$work/etc" /etc
# The session files kiosk writes go to an empty /var/lib of the namespace's own.
mount -t tmpfs none /var/lib
fail() { echo "FAIL $*"; exit 1; }
account=qzkiosktest
useradd -M -s /bin/bash $account
getent group quizorium >/dev/null || groupadd --system quizorium
# A machine without an SSH server gets Debian's stock sshd stack, pam_access left out.
[ -e /etc/pam.d/sshd ] || printf '@include common-auth\naccount    required     pam_nologin.so\n@include common-account\n@include common-session\n' >/etc/pam.d/sshd
printf '@include common-auth\n@include common-account\n@include common-session\n' >/etc/pam.d/lightdm-test
accepts() { pamtester "$1" $account acct_mgmt >/dev/null 2>&1; }
for service in login sshd lightdm-test; do accepts $service || fail "$service refuses $account before kiosk"; done
"$tool" workstation kiosk --account $account >"$work/said" 2>&1 || fail "kiosk: $(cat "$work/said")"
for service in login sshd; do ! accepts $service || fail "$service still accepts $account after kiosk"; done
accepts lightdm-test || fail "the display manager's stack refuses $account after kiosk"
"$tool" workstation kiosk --undo --account $account >"$work/said" 2>&1 || fail "undo: $(cat "$work/said")"
for service in login sshd lightdm-test; do accepts $service || fail "$service refuses $account after the undo"; done
echo "1 passed, 0 failed"
