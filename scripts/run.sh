#!/usr/bin/env bash
# Installs what is missing, builds, and starts Sorrelby from the build tree. Arguments go
# to the program: an inventory path (file.spi, file.sps, or "SPI file.spi" / "SPS file.sps")
# opens it, --home DIR uses another program folder.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/bootstrap.sh
scripts/build.sh
BUILD_DIR=${BUILD_DIR:-build}
if [ -x "$BUILD_DIR/bin/sorrelby" ]; then
  if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "run.sh: no display to show Sorrelby on; start it from a desktop session" \
         "(or under xvfb-run)." >&2
    exit 1
  fi
  exec "$BUILD_DIR/bin/sorrelby" "$@"
fi
echo "run.sh: the windows were not built (Qt 6 missing); showing the example with the command line tool." >&2
exec "$BUILD_DIR/bin/sorrelby-cli" info "$BUILD_DIR/bin/PIExample.spi"
