# Sourced by the install tests that act as a workstation, for real, in a private mount namespace
# (root only). scratch_workstation_enter SCRIPT BUILD: outside, packs both packages into $work
# (root/, the unpacked files; control/, the student package's scripts), runs SCRIPT again inside
# a new mount namespace and exits with its status. Inside ($2 = inside), scratch_workstation_mount
# makes the machine a scratch one: /etc a copy without the package's group, /home, /var/lib,
# /var/log and /opt empty, /opt/quizorium-student the unpacked program folder, and systemctl a
# recorder ($work/record/systemctl), since systemd is not the namespace's.

scratch_workstation_enter() {
  [ "${3:-}" = inside ] && return 0
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  (cd "$2" && cpack -G DEB -B "$work/out" \
    -D CPACK_DEBIAN_PACKAGE_MAINTAINER="Quizorium package tests <packages@quizorium.example>" \
    -D CPACK_QUIZ_ALLOW_DEFAULT_PASSPHRASE=ON >/dev/null 2>&1)
  mkdir "$work/root"
  for deb in "$work"/out/*.deb; do dpkg -x "$deb" "$work/root"; done
  dpkg-deb -e "$work"/out/quizorium-student_*.deb "$work/control"
  local status=0
  WORK=$work unshare -m --propagation private bash "$1" "$2" inside || status=$?
  exit $status
}

scratch_workstation_mount() {
  work=$WORK
  # The exam account reaches the fakes and the records below.
  chmod 711 "$work"
  # A copy where the account tools read what is there; empty folders where they only add (useradd
  # also writes lastlog and faillog under /var/log).
  mkdir -p "$work/scratch/etc"; mount -t tmpfs none "$work/scratch/etc"
  cp -a /etc/. "$work/scratch/etc/"; mount --bind "$work/scratch/etc" /etc
  for emptied in /home /var/lib /var/log /opt; do mount -t tmpfs none "$emptied"; done
  # The copy starts as a machine the package never touched, also where it is installed for real.
  if getent group quizorium >/dev/null; then groupdel quizorium; fi
  mkdir -m 777 "$work/record"
  if [ -e /usr/bin/systemctl ]; then
    printf '#!/bin/sh\nprintf "%%s\\n" "$*" >>%s/record/systemctl\n' "$work" >"$work/fake-systemctl"
    chmod 755 "$work/fake-systemctl"
    mount --bind "$work/fake-systemctl" /usr/bin/systemctl
  fi
  mkdir /opt/quizorium-student
  mount --bind "$work/root/opt/quizorium-student" /opt/quizorium-student
  program=/opt/quizorium-student
  tool=$program/quizorium-tool
}
