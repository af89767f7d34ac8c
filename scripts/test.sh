#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test suite.
#   scripts/test.sh              the normal build (g++): unit, integration, keyring and window suites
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
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  suites=(unit integration keyring window)
fi
cmake --build "$build" -j "$jobs"

status=0
for suite in "${suites[@]}"; do
  echo "== $suite tests =="
  run=(ctest --test-dir "$build" -L "^${suite}\$" -j "$jobs" --output-on-failure --no-tests=ignore)
  case "$suite" in
    keyring) run=(dbus-run-session -- "$root/scripts/with-keyring.sh" "${run[@]}") ;;
    window) run=(dbus-run-session -- "$root/scripts/with-keyring.sh"
                 xvfb-run -a -s '-screen 0 1024x768x24' "${run[@]}") ;;
  esac
  "${run[@]}" || status=1
done
exit "$status"
