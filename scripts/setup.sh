#!/usr/bin/env bash
# Installs the Debian packages that building, testing and playing need, then the pinned node
# packages of the build-time tools (tools/ink: the ink compiler and reference runtime).
# Idempotent: only missing packages are installed. Runs apt as root, or through sudo.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git python3 clang-format-14
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libpng-dev libsdl2-mixer-dev
  libyaml-cpp-dev nlohmann-json3-dev libzip-dev zipcmp zipmerge ziptool libcurl4-openssl-dev libssl-dev libsqlite3-dev
  libicu-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  clang-14 libclang-rt-14-dev lld
  fonts-dejavu-core fonts-noto-color-emoji xvfb xauth strace valgrind python3
  nodejs
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
updated=0
if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all packages present"
else
  echo "setup: installing ${missing[*]}"
  $SUDO apt-get update -qq
  updated=1
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
# Some node builds bring npm with them; Debian's ships it apart.
if ! command -v npm >/dev/null 2>&1; then
  [ "$updated" -eq 1 ] || $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends npm
fi

# Node packages, exactly as locked; reinstalled only when the lock file changed.
ink="$(cd "$(dirname "$0")/.." && pwd)/tools/ink"
if ! cmp -s "$ink/package-lock.json" "$ink/node_modules/.pebblefen-lock.json" 2>/dev/null; then
  echo "setup: installing the node packages of tools/ink"
  npm ci --prefix "$ink" --no-audit --no-fund --loglevel=error
  cp "$ink/package-lock.json" "$ink/node_modules/.pebblefen-lock.json"
fi
