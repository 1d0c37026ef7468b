#!/usr/bin/env bash
# Sets up and starts the client on the demo institution (embedded SQLite database).
# The demo program folder is build/demo; an existing one is kept, with its saved results.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUIZ_ALLOW_DEFAULT_PASSPHRASE=ON ${QUIZ_CMAKE_ARGS:-} >/dev/null
cmake --build build --parallel --target quizorium-student quizorium-tool Runer

if [ -f build/demo/demo.sqlite ]; then
  build/bin/quizorium-tool demo build/demo --refresh-dates
else
  build/bin/quizorium-tool demo build/demo
fi
# The client finds Student.cert and the document viewer in its own folder: it runs from a copy there.
cp build/bin/quizorium-student build/bin/Runer build/demo/

cat <<'TXT'
Demo students (IKS / surname):
  2610001 / Иванов     Russian group
  2610002 / Ахметова   Kazakh group
  2610003 / Смирнова   English group
  2610004 / Ким        his trajectory has no discipline of his course: sign-in stops at the course check
Press the first tool-bar button ("Подключиться к SQL серверу"), then sign in.
TXT

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo
  echo "There is no display here, so the client was not started. The demo folder is ready;"
  echo "on a machine with a desktop run build/demo/quizorium-student, or here under a virtual display:"
  echo "  xvfb-run -a -s '-screen 0 1366x768x24' build/demo/quizorium-student"
  exit 0
fi
exec build/demo/quizorium-student
