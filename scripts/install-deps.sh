#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the tests and the tools need. Idempotent: it
# calls apt-get only when something is missing. Arguments name further packages a script needs.
set -euo pipefail

packages=(
  # build, and the .deb package (dpkg-shlibdeps)
  cmake ninja-build g++ pkg-config dpkg-dev file
  # Qt 6 (Core, Gui, Widgets, Network, Test), the font configuration read early at start, and
  # nettle (SHA-1, ARCFOUR)
  qt6-base-dev libgl-dev nettle-dev fonts-dejavu-core libfontconfig-dev
  # the interface in Kazakh and English: lupdate and lrelease (the build, and the translations
  # check of the tests with python3), Qt's own Russian texts; Qt Linguist for the college's translators
  qt6-tools-dev qt6-l10n-tools qt6-translations-l10n linguist-qt6
  # databases: the embedded engine, ODBC with the FreeTDS driver (SQL Server) and, for the
  # ODBC backend's tests, the SQLite ODBC driver
  libsqlite3-dev unixodbc-dev odbcinst tdsodbc libsqliteodbc
  # question documents: Poppler renders them, QPDF reads and writes their links, cairo draws
  # the demo's pages
  libpoppler-qt6-dev libqpdf-dev libcairo2-dev
  # audio and video parts of questions
  libvlc-dev vlc-plugin-base
  # the keyboard layout beside the answer cell (XKB on the X connection)
  libxcb1-dev libxcb-xkb-dev
  # the log: the system journal
  libsystemd-dev
  # tests: the independent cipher check, the translations check; benchmarks; the desktop's file associations (Runer);
  # Word documents turned into PDF in the exam session
  python3 libbenchmark-dev xdg-utils libreoffice-writer-nogui
  # the packages' workstation test: the real addgroup, and cage's path for the fake it records with;
  # the exam session's test: cage nested in a headless weston, driven through its Xwayland
  adduser cage weston xwayland xdotool dbus
  # the packages' install test checks them with lintian; the removal reads journals with sqlite3
  lintian sqlite3
  # the room: the broker, its command-line clients (mosquitto_passwd), the client library
  mosquitto mosquitto-clients libmosquitto-dev openssl
  "$@"
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
if ((${#missing[@]})); then
  echo "installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The drivers' packages register them with unixODBC; make sure, since the client names them.
register_driver() { # name library
  if ! odbcinst -q -d -n "$1" >/dev/null 2>&1; then
    printf '[%s]\nDescription=%s\nDriver=%s\n' "$1" "$1" "$2" > /tmp/quiz-odbc-driver.ini
    $sudo odbcinst -i -d -f /tmp/quiz-odbc-driver.ini
    rm -f /tmp/quiz-odbc-driver.ini
  fi
}
register_driver FreeTDS libtdsodbc.so
register_driver SQLite3 libsqlite3odbc.so
