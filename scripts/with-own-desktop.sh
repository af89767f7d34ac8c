#!/usr/bin/env bash
# Runs a command as on a desktop of its own: where this machine lets it (as root), its own network
# namespace with its own loopback, and its own /tmp/.X11-unix and /var/lib/xkb, so the X server's
# sockets and keymap files are its own; then an X display of its own (Xvfb) and a D-Bus session
# with a fresh keyring. Isolated so, several such commands run side by side although each binds
# the same fixed loopback ports and moves the one pointer of its display. The exit status is the
# command's.
#   scripts/with-own-desktop.sh command [args...]
#   scripts/with-own-desktop.sh --can-isolate   exit 0 when the namespaces can be made
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

# Each isolated X server is display :0, and writes its compiled keymap to the same file name in
# /var/lib/xkb: that folder is made private too, or servers starting together break each other's.
isolate() {
  [ -d /tmp/.X11-unix ] || mkdir -m 1777 /tmp/.X11-unix 2>/dev/null || return 1
  unshare --net --mount --propagation private -- bash -c \
    'mount -t tmpfs -o mode=1777 tmpfs /tmp/.X11-unix &&
     { [ ! -d /var/lib/xkb ] || mount -t tmpfs tmpfs /var/lib/xkb; } &&
     ip link set lo up && exec "$@"' \
    isolated "$@"
}
if [ "${1:-}" = "--can-isolate" ]; then isolate true 2>/dev/null; exit; fi
[ "$#" -gt 0 ] || { echo "usage: $0 command [args...]" >&2; exit 2; }

if [ -z "${PL_OWN_DESKTOP_ISOLATED:-}" ] && isolate true 2>/dev/null; then
  PL_OWN_DESKTOP_ISOLATED=1 isolate bash "$0" "$@"
  exit
fi
# Isolated, every display number is free here, and the lock files (in the shared /tmp) are left
# alone; else Xvfb takes the first free display itself.
locking=()
[ -z "${PL_OWN_DESKTOP_ISOLATED:-}" ] || locking=(-nolock)
unset PL_OWN_DESKTOP_ISOLATED
display_file="$(mktemp)"
Xvfb -displayfd 3 "${locking[@]}" -screen 0 1024x768x24 -nolisten tcp 3>"$display_file" 2>/dev/null &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; rm -f "$display_file"' EXIT
for _ in $(seq 200); do
  [ -s "$display_file" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || { echo "Xvfb did not start" >&2; exit 1; }
  sleep 0.05
done
[ -s "$display_file" ] || { echo "Xvfb did not start" >&2; exit 1; }
DISPLAY=":$(head -n 1 "$display_file")"
export DISPLAY
unset WAYLAND_DISPLAY

status=0
dbus-run-session -- "$here/with-keyring.sh" "$@" || status=$?
exit "$status"
