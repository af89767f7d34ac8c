#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it.
#   scripts/run.sh              the program as shipped
#   scripts/run.sh --sandbox    the program built against local stand-ins of every outside
#                               service (Twitch, the backend with a sample channel, the League
#                               client, a ranked game that replays on a loop, the product site
#                               and the champion portraits), which stop when the window closes
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
bash scripts/install-deps.sh

if [ "${1:-}" != "--sandbox" ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build build -j "$(nproc)" --target plinthora
  exec build/plinthora "$@"
fi

# The stand-ins' fixed loopback ports; their origins are compiled into this build, and the
# page may show images from the portrait stand-in's (plain http) origin.
backend_port=48787
helix_port=48792
twitch_port=48791
sites_port=48793
sites="http://127.0.0.1:$sites_port"
build=build-sandbox
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DPLINTHORA_BACKEND_URL="http://127.0.0.1:$backend_port" \
  -DPLINTHORA_TWITCH_ID_ORIGIN="http://127.0.0.1:$twitch_port" \
  -DPLINTHORA_TWITCH_API_ORIGIN="http://127.0.0.1:$helix_port" \
  -DPLINTHORA_PRODUCT_SITE="$sites" -DPLINTHORA_CHAMPION_IMAGE_BASE="$sites" \
  -DPLINTHORA_LOOPBACK_IMAGE_ORIGIN="$sites" >/dev/null
cmake --build "$build" -j "$(nproc)" --target plinthora plinthora_fakes plinthora_fake_browser

# The sandbox keeps its files and credentials apart from a real installation's: its own data and
# config folders, where the stand-in browser is the default one (it walks Twitch's stand-in page
# back to the program, so no Twitch account is needed), and a Secret Service of its own (a
# gnome-keyring on a private D-Bus session, kept in the data folder).
home="$root/$build/sandbox-home"
data="$home/data"
config="$home/config"
mkdir -p "$data/applications" "$config"
# Marks the data folder as the sandbox's: the keyring script opens keyrings only in such a folder.
echo "The sandbox's data folder; its keyring is a stand-in's." >"$data/.plinthora-sandbox"
cat >"$data/applications/plinthora-sandbox-browser.desktop" <<ENTRY
[Desktop Entry]
Type=Application
Name=Sandbox Browser
Exec="$root/$build/tests/plinthora_fake_browser" %u
MimeType=x-scheme-handler/http;x-scheme-handler/https;text/html;
NoDisplay=true
ENTRY
cat >"$config/mimeapps.list" <<LIST
[Default Applications]
x-scheme-handler/http=plinthora-sandbox-browser.desktop
x-scheme-handler/https=plinthora-sandbox-browser.desktop
text/html=plinthora-sandbox-browser.desktop
LIST

env_file="$home/fakes.env"
rm -f "$env_file"
"$build/tests/plinthora_fakes" --backend-port "$backend_port" --helix-port "$helix_port" \
  --twitch-port "$twitch_port" --twitch-http --game-loop --sandbox --sites-port "$sites_port" \
  --env-file "$env_file" &
fakes_pid=$!
trap 'kill "$fakes_pid" 2>/dev/null || true; wait "$fakes_pid" 2>/dev/null || true' EXIT
for _ in $(seq 100); do
  [ -f "$env_file" ] && break
  kill -0 "$fakes_pid" 2>/dev/null || { echo "the stand-ins did not start" >&2; exit 1; }
  sleep 0.1
done
[ -f "$env_file" ] || { echo "the stand-ins did not start" >&2; exit 1; }

set -a
# shellcheck disable=SC1090
. "$env_file"
set +a
XDG_DATA_HOME="$data" XDG_CONFIG_HOME="$config" \
  bash scripts/with-sandbox-keyring.sh "$build/plinthora"
