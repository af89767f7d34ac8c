#!/usr/bin/env bash
# Makes the screenshots of every screen, page, card and dialog for review by eye: runs the
# window suites with PL_SCREENSHOT_DIR set, so each of them saves what it shows, then the tour of
# the built program against the stand-ins, in all six languages (the tour suite's TourE2e.<lang>;
# PL_SCREENSHOT_LANGUAGES=de,fr limits it to those). The tour fails, naming the element, the shot
# and the language, for any text it finds cut on a shot: wider or taller than its box (an
# ellipsis, a hidden or a spilling overflow), or a card title too long for its line.
#   scripts/screenshots.sh [DIR] [CTEST_REGEX]   default DIR: screenshots, every test
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
out="$(realpath -m "${1:-screenshots}")"
filter="${2:-.}"
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DPLINTHORA_E2E=ON >/dev/null
cmake --build build -j "$(nproc)"
mkdir -p "$out"
PL_SCREENSHOT_DIR="$out" dbus-run-session -- "$root/scripts/with-keyring.sh" \
  xvfb-run -a -s '-screen 0 1024x768x24' \
  ctest --test-dir build -L '^window$' -R "$filter" -j 1 --output-on-failure --no-tests=ignore
tour_jobs=1
if scripts/with-own-desktop.sh --can-isolate; then tour_jobs="$(nproc)"; fi
PL_SCREENSHOT_DIR="$out" \
  ctest --test-dir build -L '^tour$' -R "$filter" -j "$tour_jobs" --output-on-failure --no-tests=ignore
echo "screenshots in $out: $(find "$out" -name '*.png' | wc -l) files"
