#!/usr/bin/env bash
# Times a backup through the backup tool (the window's "Iniciar Backup": the service, its log in the window,
# the copy to the backup folder) against `gbak -b -se` with the same options on the same database, alternating
# runs, and prints the figures and their ratio. Three databases: the system's schema alone (about a thousand
# lines of log), the same with 100,000 customers, and one table of about 200 MB. Each is backed up by the
# embedded engine and, when CORVANE_TEST_SERVER is set (source scripts/fbserver.sh), through that server.
# It also checks that the window's log holds gbak's lines, in gbak's order.
# Run by hand after building: bash bench/backup_vs_gbak.sh [build dir]   (RUNS=9 by default)
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$top/build}"
build="$(cd "$build" && pwd)"
tool="$build/backup/backup_bench"
[ -x "$tool" ] || { echo "build first: $tool is missing" >&2; exit 1; }
runs="${RUNS:-9}"
# The engine configuration the tool uses beside its executable, for gbak too.
export FIREBIRD="$build/backup/firebird"
export QT_QPA_PLATFORM=offscreen
server="${CORVANE_TEST_SERVER:-}"
password="${CORVANE_TEST_SERVER_PASSWORD:-}"
if [ -n "$server" ]; then
    # The server runs as its own user: everything it reads or writes lives in a folder open to it.
    work="$(mktemp -d "${CORVANE_TEST_SERVER_DIR:-/tmp}/backup-bench-XXXXXX")"
    chmod 777 "$work"
else
    work="$(mktemp -d)"
fi
trap 'rm -rf "$work"' EXIT

create_db() { # <file> <rows of customers> <rows of the 200 MB table>
    local db="$1" customers="$2" load="$3"
    {
        echo "CREATE DATABASE '$db' USER 'SYSDBA' PAGE_SIZE 4096 DEFAULT CHARACTER SET ISO8859_1;"
        if [ "$load" -eq 0 ]; then echo "INPUT '$top/db/schema.sql';"; fi
        echo "SET TERM ^;"
        if [ "$customers" -gt 0 ]; then
            cat <<SQL
EXECUTE BLOCK AS
DECLARE I INTEGER = 1;
BEGIN
  WHILE (I <= $customers) DO BEGIN
    INSERT INTO CLIENTES (CODIGO, NOME, RAZAO, PESSOA, CPF, DATA, ENDERECO, BAIRRO, CIDADE, ESTADO, CEP, TELEFONE1,
                          CELULAR, EMAIL)
    VALUES (:I, 'CLIENTE ' || :I, 'RAZAO SOCIAL ' || :I, 'F', LPAD(:I, 11, '0'), DATE '2020-01-01' + MOD(:I, 2000),
            'RUA DAS OFICINAS ' || :I, 'CENTRO', 'SAO PAULO', 'SP', '01000-000',
            '(11)3333-' || LPAD(MOD(:I, 10000), 4, '0'), '(11)99999-0000', 'cliente' || :I || '@exemplo.com.br');
    I = I + 1;
  END
END^
SQL
        fi
        if [ "$load" -gt 0 ]; then
            cat <<SQL
CREATE TABLE CARGA (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(100), TEXTO VARCHAR(800), VALOR DOUBLE PRECISION)^
EXECUTE BLOCK AS
DECLARE I INTEGER = 0;
BEGIN
  WHILE (I < $load) DO BEGIN
    INSERT INTO CARGA VALUES (:I, 'Cliente ' || :I, RPAD('', 700, 'Oficina ' || :I || ' '), :I * 1.5);
    I = I + 1;
  END
END^
COMMIT^
CREATE INDEX CARGA_NOME ON CARGA (NOME)^
SQL
        fi
        echo "SET TERM ;^"
        echo "COMMIT;"
    } >"$work/create.sql"
    isql-fb -q -i "$work/create.sql"
    chmod 666 "$db"
}

now_ms() { date +%s%3N; }
median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
minimum() { printf '%s\n' "$@" | sort -n | head -1; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.3f", a / b}'; }
# The lines as the user reads them, without the one that names the backup file (each writes its own).
lines_of() { grep -v '^gbak:creating file ' "$1" | sed 's/[[:space:]]*$//'; }

# gbak through the service manager, as the tool runs it. Debian's gbak now and then crashes on leaving the
# embedded engine: such a run is taken again.
run_gbak() { # <service manager> <database as the service sees it> <output file>
    local t0 t1 try
    for try in 1 2 3; do
        rm -f "$3"
        t0=$(now_ms)
        if gbak -b -l -nt -v -se "$1" "$2" "$3" -user SYSDBA ${password:+-password "$password"} >"$work/gbak.log" 2>&1; then
            t1=$(now_ms)
            gbak_times+=($((t1 - t0)))
            return 0
        fi
    done
    echo "gbak failed three times:" >&2
    cat "$work/gbak.log" >&2
    exit 1
}
run_tool() { # <database as the tool names it>
    rm -rf "$work/tool"
    mkdir -p "$work/tool"
    chmod 777 "$work/tool"
    local t0 t1
    t0=$(now_ms)
    line=$(cd "$work" && "$tool" "$1" "$work/tool" "$work/tool.log" 2>"$work/tool.err") ||
        { echo "the tool failed: $line" >&2; cat "$work/tool.err" >&2; exit 1; }
    t1=$(now_ms)
    tool_times+=($((t1 - t0)))
    click_times+=($(sed -n 's/.*tool_ms=\([0-9]*\).*/\1/p' <<<"$line"))
}

bench() { # <label> <database file> <service manager> <database as the service sees it> <as the tool names it>
    local label="$1" db="$2" mgr="$3" svcdb="$4" tooldb="$5"
    gbak_times=()
    tool_times=()
    click_times=()
    # One untimed run of each first, so both find the file in the page cache.
    run_gbak "$mgr" "$svcdb" "$work/warm.fbk"
    run_tool "$tooldb"
    gbak_times=()
    tool_times=()
    click_times=()
    # The order alternates so that a drift of the machine's load weighs on both alike.
    for i in $(seq 1 "$runs"); do
        if [ $((i % 2)) -eq 1 ]; then run_gbak "$mgr" "$svcdb" "$work/gbak.fbk"; run_tool "$tooldb"
        else run_tool "$tooldb"; run_gbak "$mgr" "$svcdb" "$work/gbak.fbk"; fi
        echo "  run $i: gbak -b -se ${gbak_times[-1]} ms; tool ${tool_times[-1]} ms (process), $line"
    done
    local g t c same
    g=$(median "${gbak_times[@]}")
    t=$(median "${tool_times[@]}")
    c=$(median "${click_times[@]}")
    if diff <(lines_of "$work/gbak.log") <(lines_of "$work/tool.log") >"$work/diff.txt"; then
        same="the same $(wc -l <"$work/tool.log") lines in the same order"
    else
        same="DIFFERENT lines: $(head -5 "$work/diff.txt" | tr '\n' ' ')"
    fi
    echo "$label: median gbak -b -se ${g} ms; tool \"Iniciar Backup\" to its end ${c} ms: ratio $(ratio "$c" "$g")" \
        "(target <= 1.05); best of each: $(minimum "${gbak_times[@]}") / $(minimum "${click_times[@]}") ms," \
        "ratio $(ratio "$(minimum "${click_times[@]}")" "$(minimum "${gbak_times[@]}")"); tool's whole process" \
        "${t} ms, ratio $(ratio "$t" "$g"); log vs gbak -v: $same"
    summary+=("$label: ratio $(ratio "$c" "$g") (gbak ${g} ms, tool ${c} ms); log: $same")
}

summary=()
for kind in schema customers load; do
    db="$work/$kind.fdb"
    case "$kind" in
        schema) label="the system's schema, no rows"; create_db "$db" 0 0 ;;
        customers) label="the system's schema, 100,000 customers"; create_db "$db" 100000 0 ;;
        load) label="one table of about 200 MB"; create_db "$db" 0 220000 ;;
    esac
    echo "$label: $(( $(stat -c %s "$db") / 1048576 )) MB, $(gbak -b -v -se service_mgr "$db" "$work/count.fbk" -user SYSDBA 2>&1 | wc -l) lines of log"
    rm -f "$work/count.fbk"
    echo " embedded engine:"
    bench "$label, embedded" "$db" service_mgr "$db" "$db"
    if [ -n "$server" ]; then
        echo " through the server on $server:"
        # DATA.INI in the tool's working directory gives it the server's password.
        (umask 077 && printf 'Database=%s\nPassword=%s\n' "$server:$db" "$password" >"$work/DATA.INI")
        bench "$label, server" "$db" "$server:service_mgr" "$db" "$server:$db"
        rm -f "$work/DATA.INI"
    fi
    rm -f "$db"
done
echo
printf '%s\n' "${summary[@]}"
echo "machine load: $(cut -d" " -f1-3 /proc/loadavg) (the figures are only as steady as the machine)"
