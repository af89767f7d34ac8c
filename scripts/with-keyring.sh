#!/usr/bin/env bash
# Runs a command with a fresh, unlocked gnome-keyring as the Secret Service of the current
# D-Bus session (start it inside dbus-run-session, so nothing outlives the run).
set -euo pipefail
XDG_DATA_HOME="$(mktemp -d)"
XDG_RUNTIME_DIR="$(mktemp -d)"
export XDG_DATA_HOME XDG_RUNTIME_DIR
chmod 700 "$XDG_RUNTIME_DIR"
eval "$(printf %s pass | gnome-keyring-daemon --unlock --components=secrets)"
export GNOME_KEYRING_CONTROL
trap 'rm -rf "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"' EXIT
"$@"
