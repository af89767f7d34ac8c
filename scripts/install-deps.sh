#!/usr/bin/env bash
# Brings every Debian and npm package that the build and the tests need onto a Debian 12 machine.
# Idempotent: when everything is present it only checks and returns.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang clang-format libclang-rt-14-dev
  libgtk-3-dev libwebkit2gtk-4.1-dev libgl1-mesa-dri
  libcurl4-openssl-dev libcpp-httplib-dev nlohmann-json3-dev libssl-dev libsecret-1-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  gnome-keyring dbus-x11 xvfb xauth xdotool imagemagick iproute2
  openssl ca-certificates tzdata
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

# Node may come from elsewhere than Debian (its npm then conflicts with Debian's): ask only when absent.
command -v npm >/dev/null 2>&1 || missing+=(nodejs npm)

if [ "${#missing[@]}" -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
if [ -f "$here/web/package-lock.json" ]; then
  stamp="$here/web/node_modules/.installed-lock"
  if [ ! -f "$stamp" ] || ! cmp -s "$here/web/package-lock.json" "$stamp"; then
    (cd "$here/web" && npm ci --no-audit --no-fund --loglevel=error)
    cp "$here/web/package-lock.json" "$stamp"
  fi
fi
