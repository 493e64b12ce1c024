#!/usr/bin/env bash
# Installs the system packages the build and the tests need (Debian).
set -euo pipefail

packages=(
  build-essential cmake pkg-config ccache dpkg-dev
  libasound2-dev libfreetype-dev libfontconfig1-dev
  libx11-dev libxcomposite-dev libxcursor-dev libxext-dev libxinerama-dev libxrandr-dev
  libjpeg-dev libpng-dev zlib1g-dev libgl-dev
  libgtest-dev googletest xvfb xauth fontconfig fonts-dejavu-core fonts-manrope
)

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  as_root apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
