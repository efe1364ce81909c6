#!/usr/bin/env bash
# Sets up, builds and starts Zelkor. Without a display it starts under Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
if ! bash scripts/build.sh; then
  echo "The build failed: the compiler's or CMake's messages above say why." >&2
  exit 1
fi
program=build/bin/zelkor
if [[ ! -x "$program" ]]; then
  # The build went through but left the program out: only the core was built.
  echo "The program was not built: $program is missing although the build finished." >&2
  if grep -q '^ZELKOR_WITH_GUI:BOOL=OFF' build/CMakeCache.txt 2>/dev/null; then
    echo "build/ is configured with ZELKOR_WITH_GUI=OFF; build with it ON:" >&2
    echo "  cmake -S . -B build -DZELKOR_WITH_GUI=ON && bash scripts/run.sh" >&2
  else
    echo "CMake did not find Qt 6 Widgets and PrintSupport (\"Qt 6 not found\" in its" >&2
    echo "output; see Qt6_DIR in build/CMakeCache.txt). scripts/setup.sh installs" >&2
    echo "qt6-base-dev; after installing, run: rm build/CMakeCache.txt && bash scripts/run.sh" >&2
  fi
  exit 1
fi
# A printer for File > Print: the CUPS PDF queue ZelkorPDF (PDFs in ~/PDF).
bash scripts/cups-pdf-queue.sh || true
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  exec xvfb-run -a -s "-screen 0 1400x800x24" "$program"
fi
exec "$program"
