#!/usr/bin/env bash
# Configures and builds Zelkor in ./build (Release); arguments go to the
# configure step (CI adds -DCMAKE_COMPILE_WARNING_AS_ERROR=ON).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release "$@"
cmake --build build -j"$(nproc)"
