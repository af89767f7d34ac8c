#!/usr/bin/env bash
# The whole program against the loopback stand-ins, against the bare-window baseline, in one run:
#   - start to the first painted splash frame, the program's first screen against the bare frame
#     (plinthora_startup_bench app / bare, in turns: the median of several runs each);
#   - total memory (PSS of the program and its web processes) on the dashboard after a whole
#     ranked game, against the bare frame's;
#   - CPU of one idle minute on the dashboard with the round engine polling a running League
#     client (in its lobby);
#   - CPU of one page switch (render, serialise, commit, patch) on each page.
# Usage: bench/program.sh [runs]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
runs="${1:-5}"
build="$root/build-bench"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPLINTHORA_BENCH=ON \
  -DPLINTHORA_E2E=ON >/dev/null
cmake --build "$build" -j "$(nproc)" --target plinthora_startup_bench plinthora_program_bench \
  plinthora >/dev/null

if [ -z "${PLINTHORA_BENCH_SESSION:-}" ]; then
  # One private D-Bus session with a keyring, one display, for the whole run.
  exec env PLINTHORA_BENCH_SESSION=1 dbus-run-session -- "$root/scripts/with-keyring.sh" \
    xvfb-run -a -s '-screen 0 1024x768x24' bash "$0" "$@" 2>/dev/null
fi

startup="$build/plinthora_startup_bench"
app=()
bare=()
for _ in $(seq "$runs"); do
  bare+=("$(bash -c 'exec "$0" "$(date +%s%N)" bare' "$startup")")
  app+=("$(bash -c 'exec "$0" "$(date +%s%N)" app' "$startup")")
done
program="$(cd "$build" && ./plinthora_program_bench | tail -n 1)"

median() {  # field, lines...
  local field="$1"
  shift
  printf '%s\n' "$@" | sed -n "s/.*$field=\([0-9.]*\).*/\1/p" | sort -n |
    awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
field() { sed -n "s/.* $1=\([0-9.]*\).*/\1/p" <<<" $program"; }

paint_app="$(median first_paint_ms "${app[@]}")"
paint_bare="$(median first_paint_ms "${bare[@]}")"
pss_bare="$(median pss_kb "${bare[@]}")"
pss_game="$(field pss_kb)"
echo "runs: $runs of each start; the program once (medians; ms, MB)"
awk -v a="$paint_app" -v b="$paint_bare" \
  'BEGIN { printf "first painted splash frame  %7.1f ms   bare %7.1f ms   ratio %.2f (aim <= 1.2)\n", a, b, a / b }'
awk -v a="$pss_game" -v b="$pss_bare" \
  'BEGIN { printf "memory after a whole game   %7.1f MB   bare %7.1f MB   ratio %.2f (aim <= 1.1)\n", a / 1024, b / 1024, a / b }'
echo "idle minute on the dashboard  $(field idle_cpu_percent) % of one core (the program's own process $(field idle_program_percent) %; aim < 0.5)"
for page in history leaderboard stats help settings; do
  echo "page switch to $page   $(field "switch_${page}_ms") ms CPU (the program's own process $(field "switch_${page}_program_ms") ms; aim < 5)"
done
