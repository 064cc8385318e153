#!/usr/bin/env bash
# Installs the Debian packages the suite needs to build, run and test, when any is missing.
set -euo pipefail
pkgs=(build-essential cmake ninja-build pkg-config libsdl2-dev libpng-dev libgtest-dev clang
      libclang-rt-14-dev xvfb xauth xdotool x11-utils lintian desktop-file-utils appstream libxml2-utils
      shared-mime-info libgif-dev)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# Some releases name the sanitizer runtime differently; clang's own package brings one then.
if ((${#missing[@]})); then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  if ! DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"; then
    # Retry without the optional sanitizer runtime, which not every release carries under this name.
    rest=()
    for p in "${missing[@]}"; do [ "$p" = libclang-rt-14-dev ] || rest+=("$p"); done
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${rest[@]}"
  fi
fi
