#!/usr/bin/env bash
# Installs what is missing, builds, creates the embedded database on first use and starts corvane.
# The data lives in run/ (the working directory of the program): DATA.INI and BDDADOS.FDB.
# The first run asks for the database password, the workshop's name and the first administrator's name and
# password, or takes them from CORVANE_DB_PASSWORD, CORVANE_EMPRESA, CORVANE_ADMIN_USER and
# CORVANE_ADMIN_PASSWORD.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
"$top/scripts/install-deps.sh"
"$top/scripts/build.sh"
mkdir -p "$top/run"
cd "$top/run"
if [ ! -f DATA.INI ]; then
    "$top/build/corvane-instala"
fi
exec "$top/build/corvane" "$@"
