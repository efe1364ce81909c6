#!/usr/bin/env bash
# Sets up, builds and starts Zelkor. Without a display it starts under Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
program=build/bin/zelkor
if [[ ! -x "$program" ]]; then
  echo "The program is not built yet: only the calculation core and its tests exist."
  exit 0
fi
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  exec xvfb-run -a -s "-screen 0 1400x800x24" "$program"
fi
exec "$program"
