#!/usr/bin/env bash
# The public default pass phrase of the credentials file makes no packages: configure warns, cpack
# stops and names the setting, unless the build says it is a test's or the demo's. The switch holds
# for the configure run that gives it only. Each case configures a fresh folder of the source
# (quick: nothing is built) and packs it with no files, so only the checks are exercised.
set -euo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL $*"; exit 1; }
# CMake wraps its messages: read them as one line.
said() { tr -s ' \n' '  ' <"$1"; }
maintainer="Quizorium package tests <packages@quizorium.example>"

# case: the configure runs' arguments ("-" for none), one run per "+"-joined part | refused or made
cases=(
  "-|refused"
  "-DQUIZ_ALLOW_DEFAULT_PASSPHRASE=ON|made"
  "-DQUIZ_CERT_PASSPHRASE=ЛичныйКлюч17|made"
  "-DQUIZ_CERT_PASSPHRASE=ЛичныйКлюч17 -DQUIZ_ALLOW_DEFAULT_PASSPHRASE=ON|made"
  "-DQUIZ_ALLOW_DEFAULT_PASSPHRASE=ON+-|refused"
  "-DQUIZ_CERT_PASSPHRASE=ЛичныйКлюч17+-DQUIZ_CERT_PASSPHRASE=ПарольКлюч42|refused"
)
for case in "${cases[@]}"; do
  IFS='|' read -r runs want <<<"$case"
  build="$work/build"
  rm -rf "$build" "$work/out"
  IFS='+' read -r -a configures <<<"$runs"
  for run in "${configures[@]}"; do
    args=()
    [ "$run" = - ] || read -r -a args <<<"$run"
    cmake -S "$source_dir" -B "$build" -G Ninja -DQUIZ_PACKAGE_MAINTAINER="$maintainer" "${args[@]}" \
      >"$work/configure.log" 2>&1 || fail "[$case] configure failed: $(tail -n 20 "$work/configure.log")"
  done
  status=0
  (cd "$build" && cpack -G DEB -B "$work/out" -D CPACK_INSTALL_CMAKE_PROJECTS= >"$work/cpack.log" 2>&1) || status=$?
  if [ "$want" = refused ]; then
    said "$work/configure.log" | grep -q 'общеизвестная фраза-пароль по умолчанию' || fail "[$case] configure said nothing: $(cat "$work/configure.log")"
    [ "$status" -ne 0 ] || fail "[$case] cpack made packages with the default pass phrase"
    said "$work/cpack.log" | grep -q 'общеизвестной фразой-паролем .*Соберите с -DQUIZ_CERT_PASSPHRASE=' ||
      fail "[$case] cpack did not say how to set the pass phrase: $(cat "$work/cpack.log")"
    ! ls "$work"/out/*.deb >/dev/null 2>&1 || fail "[$case] cpack left packages"
  else
    ! said "$work/configure.log" | grep -q 'общеизвестная фраза-пароль по умолчанию' || fail "[$case] configure warned"
    [ "$status" -eq 0 ] || fail "[$case] cpack refused: $(cat "$work/cpack.log")"
  fi
done
echo "1 passed, 0 failed"
