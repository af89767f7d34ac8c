#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test suite.
#   scripts/test.sh              the normal build (g++): unit, integration, keyring and window
#                                suites, then the end-to-end suite (the built program, started
#                                as a streamer starts it, against the loopback stand-ins) and the
#                                tour (the same program through every screen in each language,
#                                failing on any text shown cut; the languages side by side where
#                                each can have a desktop of its own)
#   scripts/test.sh --sanitize   clang with address and undefined-behaviour sanitizers: unit,
#                                integration and keyring suites, then the bounded fuzz runs
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
bash scripts/install-deps.sh

jobs="$(nproc)"
if [ "${1:-}" = "--sanitize" ]; then
  build=build-sanitize
  CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" -DPLINTHORA_SANITIZE=ON -DPLINTHORA_FUZZ=ON >/dev/null
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
  suites=(unit integration keyring fuzz)
else
  build=build
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPLINTHORA_BENCH=ON \
    -DPLINTHORA_E2E=ON >/dev/null
  suites=(unit integration keyring window e2e tour)
fi
cmake --build "$build" -j "$jobs"

status=0
passed=0
failed=0
skipped=0
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
for suite in "${suites[@]}"; do
  echo "== $suite tests =="
  # Window and end-to-end tests share one X display and click with the real pointer: one at a
  # time.
  suite_jobs="$jobs"
  case "$suite" in window | e2e) suite_jobs=1 ;; esac
  # Each language of the tour brings its own display, bus and keyring, and where it can, its own
  # loopback: then up to six run at once, else one at a time.
  if [ "$suite" = tour ]; then
    suite_jobs=1
    if scripts/with-own-desktop.sh --can-isolate; then suite_jobs=$((jobs < 6 ? jobs : 6)); fi
  fi
  run=(ctest --test-dir "$build" -L "^${suite}\$" -j "$suite_jobs" --output-on-failure --no-tests=ignore)
  case "$suite" in
    keyring) run=(dbus-run-session -- "$root/scripts/with-keyring.sh" "${run[@]}") ;;
    window | e2e) run=(dbus-run-session -- "$root/scripts/with-keyring.sh"
                       xvfb-run -a -s '-screen 0 1024x768x24' "${run[@]}") ;;
  esac
  "${run[@]}" 2>&1 | tee "$log" || status=1
  # ctest: "100% tests passed, 0 tests failed out of 12", which counts a skipped test as
  # passed; each skipped one is listed after it as "  7 - Suite.Name (Skipped)".
  counts="$(sed -n 's/.*tests passed, \([0-9]*\) tests\? failed out of \([0-9]*\).*/\1 \2/p' "$log" | tail -n 1)"
  if [ -n "$counts" ]; then
    read -r f total <<<"$counts"
    skips="$(grep -cE '^[[:space:]]*[0-9]+ - .* \(Skipped\)$' "$log" || true)"
    passed=$((passed + total - f - skips))
    failed=$((failed + f))
    skipped=$((skipped + skips))
  fi
done
echo "tests: $passed passed, $failed failed, $skipped skipped"
[ "$failed" -eq 0 ] || status=1
exit "$status"
