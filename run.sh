#!/usr/bin/env bash
# Installs what is missing, builds the suite (Release) and starts pramo on the default data folder.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh
gen=(); command -v ninja >/dev/null 2>&1 && gen=(-G Ninja)
cmake -S . -B build "${gen[@]}" -DCMAKE_BUILD_TYPE=Release -DPM_BUILD_TESTS=OFF -DPM_BUILD_BENCH=OFF >/dev/null
cmake --build build --parallel
if [ ! -x build/bin/pramo ]; then
  echo "run.sh: the suite is built, but the main program pramo is not part of it yet."
  exit 0
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "run.sh: pramo is built (build/bin/pramo) but there is no display to show its window."
  echo "        Start it from a desktop session, or set DISPLAY."
  exit 1
fi
exec build/bin/pramo "$@"
