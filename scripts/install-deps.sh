#!/usr/bin/env bash
# Installs the Debian packages the project builds and runs with, only those that are missing.
#   scripts/install-deps.sh          what the build, the tests and the game need
#   scripts/install-deps.sh --fuzz   that and the fuzzer scripts/fuzz.sh runs (AFL++)
#   scripts/install-deps.sh --tidy   that and what scripts/clang-tidy.sh runs
#   scripts/install-deps.sh --measure  that and the X server the idle measurement runs the game on
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libx11-dev libepoxy-dev libglm-dev libgl-dev libegl-dev
  libgl1-mesa-dri libegl-mesa0 mesa-utils
  libpng-dev libjpeg-dev zlib1g-dev
  libogg-dev libvorbis-dev
  libfreetype-dev libfontconfig-dev fonts-ipafont-gothic fontconfig
  libavformat-dev libavcodec-dev libswscale-dev libswresample-dev libavutil-dev
  ffmpeg  # makes the sample game's and the tests' movies from generated sources
  libboost-serialization-dev libboost-regex-dev libboost-dev
  libsqlite3-dev sqlite3
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libimgui-dev
  nlohmann-json3-dev
  clang-format  # test.sh checks every source against .clang-format
  xfonts-base  # the fonts of SDL's message boxes under X11
  librsvg2-bin  # renders the sample game's SVG pictures
  espeak-ng  # speaks the sample game's voices
  xvfb xdotool x11-utils openbox libx11-dev  # the tests that run the game and Setup on an X server of their own
)

for arg in "$@"; do
  case "$arg" in
    --fuzz) packages+=(afl++) ;;
    --tidy) packages+=(clang-tidy clang-tools) ;;
    --measure) packages+=(xvfb xauth) ;;
    *) echo "unknown option: $arg" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi

echo "Installing: ${missing[*]}"
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
