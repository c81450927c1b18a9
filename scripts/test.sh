#!/usr/bin/env bash
# Installs what is missing, builds, starts a Firebird server on localhost for the server tests and runs every test.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
"$top/scripts/install-deps.sh" --server
"$top/scripts/build.sh"
# shellcheck source=/dev/null
source "$top/scripts/fbserver.sh"
cd "$top/build"
export QT_QPA_PLATFORM=offscreen
ctest --output-on-failure -j"$(nproc)" -LE exclusivo
ctest --output-on-failure -L exclusivo
