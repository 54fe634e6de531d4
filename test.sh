#!/usr/bin/env bash
# Installs what is missing, builds the suite with AddressSanitizer and UndefinedBehaviorSanitizer
# and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh
gen=(); command -v ninja >/dev/null 2>&1 && gen=(-G Ninja)
cmake -S . -B build-test "${gen[@]}" -DCMAKE_BUILD_TYPE=Debug -DPM_SANITIZE=ON -DPM_BUILD_BENCH=ON >/dev/null
cmake --build build-test --parallel
export QT_QPA_PLATFORM=offscreen
# Users run German desktops: the tests meet a decimal comma wherever the locale is there.
if locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  export LC_ALL=de_DE.UTF-8
fi
cd build-test
ctest --output-on-failure --parallel "$(nproc)" --timeout 600
