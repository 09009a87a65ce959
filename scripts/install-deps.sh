#!/usr/bin/env bash
# Installs every Debian package Vexplay needs to build, test and run. Idempotent:
# apt-get runs only when something is missing.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config git clang-format
  libsdl2-dev libsdl2-mixer-dev libfluidsynth-dev
  libpixman-1-dev libfreetype-dev libfontconfig-dev libpng-dev
  libvorbis-dev libogg-dev
  nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-ipafont-gothic fonts-ipafont-mincho
  timgm6mb-soundfont  # the General MIDI soundfont that MIDI tunes play through (FluidSynth)
  xvfb  # a display for the test that plays in a real window
  clang libclang-rt-dev  # make fuzz: libFuzzer and the sanitizers under clang
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
