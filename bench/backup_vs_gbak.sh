#!/usr/bin/env bash
# Times a backup of a database of about 200 MB through the backup tool (the window's "Iniciar Backup", with
# its log, the copy to the backup folder included) against gbak -b with the same options on the same file,
# alternating runs, and prints the figures. Run by hand after building: bash bench/backup_vs_gbak.sh [build dir]
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$top/build}"
tool="$build/backup/backup_bench"
[ -x "$tool" ] || { echo "build first: $tool is missing" >&2; exit 1; }
runs="${RUNS:-9}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
db="$work/BDDADOS.FDB"

echo "creating a database of about 200 MB in $work ..."
cat > "$work/create.sql" <<SQL
CREATE DATABASE '$db' USER 'SYSDBA' PAGE_SIZE 4096 DEFAULT CHARACTER SET ISO8859_1;
CREATE TABLE CARGA (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(100), TEXTO VARCHAR(800), VALOR DOUBLE PRECISION);
SET TERM ^;
EXECUTE BLOCK AS
DECLARE I INTEGER = 0;
BEGIN
  WHILE (I < 220000) DO BEGIN
    INSERT INTO CARGA VALUES (:I, 'Cliente ' || :I, RPAD('', 700, 'Oficina ' || :I || ' '), :I * 1.5);
    I = I + 1;
  END
END^
SET TERM ;^
COMMIT;
CREATE INDEX CARGA_NOME ON CARGA (NOME);
COMMIT;
SQL
isql-fb -q -i "$work/create.sql"
size_mb=$(( $(stat -c %s "$db") / 1048576 ))
echo "database: ${size_mb} MB"

now_ms() { date +%s%3N; }
gbak_times=()
tool_times=()
click_times=()
# One untimed run of each first, so both find the file in the page cache.
gbak -b -l -nt -v "$db" "$work/warm.fbk" >/dev/null
QT_QPA_PLATFORM=offscreen "$tool" "$db" "$work/warm" >/dev/null 2>&1
run_gbak() {
    rm -f "$work/gbak.fbk"
    local t0 t1
    t0=$(now_ms)
    gbak -b -l -nt -v "$db" "$work/gbak.fbk" >/dev/null
    t1=$(now_ms)
    gbak_times+=($((t1 - t0)))
}
run_tool() {
    rm -rf "$work/tool"
    local t0 t1
    t0=$(now_ms)
    line=$(QT_QPA_PLATFORM=offscreen "$tool" "$db" "$work/tool" 2>/dev/null)
    t1=$(now_ms)
    tool_times+=($((t1 - t0)))
    click_times+=($(sed -n 's/.*tool_ms=\([0-9]*\).*/\1/p' <<<"$line"))
}
# The order alternates so that a drift of the machine's load weighs on both alike.
for i in $(seq 1 "$runs"); do
    if [ $((i % 2)) -eq 1 ]; then run_gbak; run_tool; else run_tool; run_gbak; fi
    echo "run $i: gbak -b ${gbak_times[-1]} ms; tool ${tool_times[-1]} ms (process), $line"
done
median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
minimum() { printf '%s\n' "$@" | sort -n | head -1; }
g=$(median "${gbak_times[@]}")
t=$(median "${tool_times[@]}")
c=$(median "${click_times[@]}")
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.3f", a / b}'; }
echo "median gbak -b: ${g} ms (process)"
echo "median tool, \"Iniciar Backup\" to its end (backup, log, copy to the backup folder): ${c} ms, ratio $(ratio "$c" "$g") (target <= 1.05)"
echo "best of each: gbak -b $(minimum "${gbak_times[@]}") ms, tool $(minimum "${click_times[@]}") ms, ratio $(ratio "$(minimum "${click_times[@]}")" "$(minimum "${gbak_times[@]}")")"
echo "median tool, whole process (start-up and window included): ${t} ms, ratio $(ratio "$t" "$g")"
echo "machine load: $(cut -d" " -f1-3 /proc/loadavg) (the figures are only as steady as the machine)"
echo "backup file: gbak $(stat -c %s "$work/gbak.fbk") bytes, tool $(stat -c %s "$work"/tool/BACKUP-*.fbk) bytes"
