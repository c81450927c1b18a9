#!/usr/bin/env bash
# Sourced by run.sh and backup.sh with $top set to the repository: the installation in run/, made on first use
# by corvane-instala (the database that CORVANE_DATABASE names, else an embedded one in run/). With one there
# already, a CORVANE_DATABASE that names another database stops the script. Leaves the shell in run/.
mkdir -p "$top/run"
cd "$top/run"
if [ ! -f DATA.INI ] || [ -n "${CORVANE_DATABASE:-}" ]; then
    "$top/build/corvane-instala"
fi
