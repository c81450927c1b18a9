#!/usr/bin/env bash
# Installs what is missing, builds, makes the installation on first use and starts corvane.
# The installation lives in run/ (the working directory of the program): DATA.INI, and BDDADOS.FDB when the
# database is embedded. CORVANE_DATABASE=host:/folder/BDDADOS.FDB makes it a workstation of that Firebird
# server instead. The first run asks for the database, its password, the workshop's name and the first
# administrator's name and password, or takes them from CORVANE_DATABASE, CORVANE_DB_PASSWORD,
# CORVANE_EMPRESA, CORVANE_ADMIN_USER and CORVANE_ADMIN_PASSWORD.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
"$top/scripts/install-deps.sh"
"$top/scripts/build.sh"
# shellcheck source=scripts/instala-run.sh
source "$top/scripts/instala-run.sh"
exec "$top/build/corvane" "$@"
