#!/usr/bin/env bash
# Runs a command on a D-Bus session bus of its own whose only Secret Service is a gnome-keyring
# kept in "$XDG_DATA_HOME/keyrings" (the caller's sandbox folder), so whatever the command
# stores, reads or deletes there never meets the desktop's keyring. The keyring stays between
# runs; the bus, the keyring daemon and the command stop together (on SIGINT and SIGTERM too).
# The exit status is the command's.
#
# XDG_DATA_HOME must be a sandbox's data folder: an absolute path that holds the file
# .plinthora-sandbox, which only the sandbox's set-up writes. Anything else, the desktop's own
# data folder among them, is refused (exit 2), so the script never opens the desktop's keyrings.
set -euo pipefail
[ "$#" -gt 0 ] || { echo "usage: $0 command [args...]" >&2; exit 2; }
refuse() { echo "$0: $1; refused" >&2; exit 2; }
data="${XDG_DATA_HOME:-}"
[ -n "$data" ] || refuse "XDG_DATA_HOME does not name the sandbox's data folder"
case "$data" in /*) ;; *) refuse "XDG_DATA_HOME is not an absolute path" ;; esac
[ -d "$data" ] && [ -f "$data/.plinthora-sandbox" ] ||
  refuse "$data is not a sandbox's data folder (it has no .plinthora-sandbox)"

# Nothing of the desktop's session may lead the daemon or the command back to it.
unset DBUS_SESSION_BUS_ADDRESS GNOME_KEYRING_CONTROL SSH_AUTH_SOCK
XDG_RUNTIME_DIR="$(mktemp -d)"
export XDG_RUNTIME_DIR
chmod 700 "$XDG_RUNTIME_DIR"

bus_pid=""
command_pid=""
cleanup() {
  [ -z "$command_pid" ] || kill -TERM "$command_pid" 2>/dev/null || true
  [ -z "$command_pid" ] || wait "$command_pid" 2>/dev/null || true
  # The keyring daemon leaves with its bus.
  [ -z "$bus_pid" ] || kill -TERM "$bus_pid" 2>/dev/null || true
  [ -z "$bus_pid" ] || wait "$bus_pid" 2>/dev/null || true
  rm -rf "$XDG_RUNTIME_DIR"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

address_file="$XDG_RUNTIME_DIR/bus-address"
# Quiet: the bus and the services it starts (the accessibility bus) would talk on the terminal.
dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$address_file" 2>/dev/null &
bus_pid=$!
for _ in $(seq 100); do
  [ -s "$address_file" ] && break
  kill -0 "$bus_pid" 2>/dev/null || { echo "the sandbox's D-Bus session did not start" >&2; exit 1; }
  sleep 0.05
done
DBUS_SESSION_BUS_ADDRESS="$(head -n 1 "$address_file")"
[ -n "$DBUS_SESSION_BUS_ADDRESS" ] || { echo "the sandbox's D-Bus session did not start" >&2; exit 1; }
export DBUS_SESSION_BUS_ADDRESS

# The sandbox's keyring has a fixed password: it guards nothing but stand-in tokens.
mkdir -p "$XDG_DATA_HOME/keyrings"
eval "$(printf %s sandbox | gnome-keyring-daemon --unlock --components=secrets)"
export GNOME_KEYRING_CONTROL

"$@" &
command_pid=$!
status=0
wait "$command_pid" || status=$?
command_pid=""
exit "$status"
