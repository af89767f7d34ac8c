#!/usr/bin/env bash
# Desktops of their own, started together as the tour's languages start, all come up with a
# keyboard that takes keys.
#   own_desktops_test.sh <with-own-desktop.sh> [count]
set -u
launcher="$1"
count="${2:-20}"
pids=()
for _ in $(seq "$count"); do
  "$launcher" xdotool key a >/dev/null 2>&1 &
  pids+=($!)
done
failed=0
for pid in "${pids[@]}"; do wait "$pid" || failed=$((failed + 1)); done
echo "$failed of $count desktops failed"
[ "$failed" -eq 0 ]
