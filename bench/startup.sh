#!/usr/bin/env bash
# Start-up benchmark of the window: time from start to first paint and to the revealed page,
# and total memory (PSS of the program and its web processes) of the idle window, each the
# median of several runs, for the program's first screen (the splash) against the bare frame
# (the head and an empty frame), run in turns in the same session; then the CPU of one idle
# minute on the sign-in screen with the round engine polling and no League client.
# Usage: bench/startup.sh [runs] [--no-idle]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
runs="${1:-7}"
build="$root/build-bench"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPLINTHORA_BENCH=ON >/dev/null
cmake --build "$build" -j "$(nproc)" --target plinthora_startup_bench plinthora >/dev/null

# The clock starts inside the display session, right before the program is executed.
run_once='exec "$0" "$(date +%s%N)" "$1"'
bench="$build/plinthora_startup_bench"
measure() {  # mode
  if [ -n "${DISPLAY:-}" ]; then
    bash -c "$run_once" "$bench" "$1"
  else
    dbus-run-session -- xvfb-run -a -s '-screen 0 1024x768x24' \
      bash -c "$run_once" "$bench" "$1" 2>/dev/null
  fi
}

app=()
bare=()
for _ in $(seq "$runs"); do
  line="$(measure bare)"; echo "  bare  $line"; bare+=("$line")
  line="$(measure app)"; echo "  app   $line"; app+=("$line")
done

median() {  # field name, lines...
  local field="$1"
  shift
  printf '%s\n' "$@" | sed -n "s/.*$field=\([0-9.]*\).*/\1/p" | sort -n |
    awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
report() {  # label, field, unit divisor
  local a b
  a="$(median "$2" "${app[@]}")"
  b="$(median "$2" "${bare[@]}")"
  awk -v l="$1" -v a="$a" -v b="$b" -v d="$3" \
    'BEGIN { printf "%-12s app %8.1f   bare %8.1f   ratio %.2f\n", l, a / d, b / d, (b > 0 ? a / b : 0) }'
}
echo "runs: $runs each, medians (ms; PSS in MB)"
report "page loaded" loaded_ms 1
report "first paint" first_paint_ms 1
report "revealed" revealed_ms 1
report "total PSS" pss_kb 1024

if [ "${2:-}" != "--no-idle" ]; then
  echo "idle minute on the sign-in screen: $(measure idle)"
fi
