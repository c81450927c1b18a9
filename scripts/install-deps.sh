#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Corvane need (only the missing ones).
set -euo pipefail
packages=(cmake g++ make pkg-config qt6-base-dev qt6-base-dev-tools libqt6sql6-ibase libgl-dev
    firebird3.0-server-core libfbclient2 firebird-dev firebird3.0-utils
    pxlib-dev libxlsxwriter-dev libsodium-dev poppler-utils fonts-dejavu-core fonts-liberation faketime unzip)
if [ "${1:-}" = "--server" ]; then
    packages+=(firebird3.0-server)
fi
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    SUDO=""
    [ "$(id -u)" -eq 0 ] || SUDO="sudo"
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
