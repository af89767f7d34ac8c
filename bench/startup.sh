#!/usr/bin/env bash
# Start-up benchmark of the window: time from start to first paint and to the revealed page,
# and total memory (PSS of the program and its web processes) of the idle window, each the
# median of several runs. Usage: bench/startup.sh [runs]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
runs="${1:-7}"
build="$root/build-bench"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPLINTHORA_BENCH=ON >/dev/null
cmake --build "$build" -j "$(nproc)" --target plinthora_startup_bench plinthora >/dev/null

# The clock starts inside the display session, right before the program is executed.
run_once='exec "$0" "$(date +%s%N)"'
bench="$build/plinthora_startup_bench"

results=()
for _ in $(seq "$runs"); do
  if [ -n "${DISPLAY:-}" ]; then
    line="$(bash -c "$run_once" "$bench")"
  else
    line="$(dbus-run-session -- xvfb-run -a -s '-screen 0 1024x768x24' \
      bash -c "$run_once" "$bench" 2>/dev/null)"
  fi
  echo "  $line"
  results+=("$line")
done

median() {  # field name
  printf '%s\n' "${results[@]}" | sed -n "s/.*$1=\([0-9.]*\).*/\1/p" | sort -n |
    awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
echo "runs: $runs"
echo "page loaded:  $(median loaded_ms) ms (median)"
echo "first paint:  $(median first_paint_ms) ms (median)"
echo "revealed:     $(median revealed_ms) ms (median)"
echo "total PSS:    $(awk "BEGIN { printf \"%.1f\", $(median pss_kb) / 1024 }") MB (median)"
