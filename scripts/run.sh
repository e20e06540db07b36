#!/usr/bin/env bash
# Installs what is missing, builds, and starts Sorrelby from the build tree.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/bootstrap.sh
scripts/build.sh
BUILD_DIR=${BUILD_DIR:-build}
if [ -x "$BUILD_DIR/bin/sorrelby" ]; then
  exec "$BUILD_DIR/bin/sorrelby" "$@"
fi
exec "$BUILD_DIR/bin/sorrelby-cli" info "$BUILD_DIR/bin/PIExample.spi"
