#!/usr/bin/env bash
# Installs what is missing, builds, starts a Firebird server on localhost for the server tests and runs every test,
# then the suite again under a moved clock.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
"$top/scripts/install-deps.sh" --server
"$top/scripts/build.sh"
# shellcheck source=/dev/null
source "$top/scripts/fbserver.sh"
cd "$top/build"
export QT_QPA_PLATFORM=offscreen
ctest --output-on-failure -j"$(nproc)" -LE exclusivo
# Once more on another day (more than a year ahead), in a time zone far from UTC and in the C locale: a test
# that holds only on the day it was written, or only on the machine it was written on, fails here. The clock is
# moved for the test processes (and the embedded engine inside them); the Firebird server keeps its own. The
# test that kills the server for its guardian to restart runs once, alone, below: it reads no date, and each
# run of it cuts every other connection to the server.
TZ=UTC-14 LC_ALL=C.UTF-8 faketime -f '+400d' ctest --output-on-failure -j"$(nproc)" -LE exclusivo
ctest --output-on-failure -L exclusivo
