#!/usr/bin/env bash
# Installs what is missing, builds and starts the backup tool on the installation that scripts/run.sh keeps in
# run/: the same DATA.INI and database; the tool's Config.ini and the day's backup live there too.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
if [ ! -f "$top/run/DATA.INI" ]; then
    echo "There is no installation in $top/run yet: start it once with scripts/run.sh." >&2
    exit 1
fi
"$top/scripts/install-deps.sh"
"$top/scripts/build.sh"
cd "$top/run"
# On the tool's first start its database is the one DATA.INI names; the user picks the backup folder.
if ! grep -qi '^\[BACKUP_BANCO\]' Config.ini 2>/dev/null; then
    banco="$(sed -n 's/^Database=//p' DATA.INI | head -n 1 | tr -d '\r')"
    printf '\n[BACKUP_BANCO]\nservidor=%s\n' "$banco" >>Config.ini
fi
exec "$top/build/backup/backup" "$@"
