#!/usr/bin/env bash
# Installs what is missing, builds, creates the embedded database on first use and starts corvane.
# The data lives in run/ (the working directory of the program): DATA.INI and BDDADOS.FDB.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
"$top/scripts/install-deps.sh"
"$top/scripts/build.sh"
mkdir -p "$top/run"
cd "$top/run"
exec "$top/build/corvane" "$@"
