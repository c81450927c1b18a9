#!/usr/bin/env bash
# Installs what is missing, builds and starts the backup tool on the installation that scripts/run.sh keeps in
# run/: the same DATA.INI and database; the tool's Config.ini and the day's backup live there too. With
# CORVANE_DATABASE set, the installation is made as run.sh makes it when there is none yet (on the Firebird
# server's own machine: a folder of the tool's that joins the database).
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
if [ ! -f "$top/run/DATA.INI" ] && [ -z "${CORVANE_DATABASE:-}" ]; then
    echo "There is no installation in $top/run yet: start it once with scripts/run.sh, or name its database in CORVANE_DATABASE." >&2
    exit 1
fi
"$top/scripts/install-deps.sh"
"$top/scripts/build.sh"
# shellcheck source=scripts/instala-run.sh
source "$top/scripts/instala-run.sh"
# On the tool's first start its database is the one DATA.INI names; the user picks the backup folder.
if ! grep -qi '^\[BACKUP_BANCO\]' Config.ini 2>/dev/null; then
    banco="$(sed -n 's/^Database=//p' DATA.INI | head -n 1 | tr -d '\r')"
    printf '\n[BACKUP_BANCO]\nservidor=%s\n' "$banco" >>Config.ini
fi
exec "$top/build/backup/backup" "$@"
