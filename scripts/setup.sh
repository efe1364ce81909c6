#!/usr/bin/env bash
# Installs what Zelkor needs to build, test and run on Debian 12 (as root).
set -euo pipefail
packages=(
  cmake g++ make clang-format-14
  libgtest-dev libbenchmark-dev
  qt6-base-dev qt6-qpa-plugins libgl-dev qt6-translations-l10n
  fonts-liberation
  poppler-utils
  cups printer-driver-cups-pdf
  xvfb xauth
  xdotool imagemagick bc
  libjpeg-dev
)
missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if ((${#missing[@]})); then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update
  apt-get install -y --no-install-recommends "${missing[@]}"
fi
