#!/usr/bin/env bash
# Sets up, builds and runs every test (the GUI tests on Qt's offscreen
# platform); arguments go to the configure step of scripts/build.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh "$@"
# The real printer of the end-to-end printing test; that test skips when
# the scheduler cannot run here.
bash scripts/cups-pdf-queue.sh || true
ctest --test-dir build --output-on-failure -j"$(nproc)"
