#!/usr/bin/env bash
# Installs what is missing, builds a release build with the sample game and starts the game.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUELMAR_TESTS=OFF -DQUELMAR_BENCH=OFF
cmake --build build
exec ./build/game/Module/FennaFenna "$@"
