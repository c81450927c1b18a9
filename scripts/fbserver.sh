#!/usr/bin/env bash
# Sourced by test.sh: starts the Firebird server on localhost (when it is not running yet) and exports
# what the server tests need to reach it. The SYSDBA password is the one the Debian package generated.
fb_password_file=/etc/firebird/3.0/SYSDBA.password
if [ -r "$fb_password_file" ]; then
    # shellcheck source=/dev/null
    fb_pw="$(. "$fb_password_file"; echo "${ISC_PASSWORD:-}")"
else
    fb_pw=""
fi
# The guardian started here writes the id of its server into this file (again after each restart), so that
# the server-restart test stops that process and no other. The folder is the server's own: nobody else may
# write a process id there.
fb_pid_file=/run/firebird3.0/corvane-tests.pid
if ! (exec 3<>/dev/tcp/127.0.0.1/3050) 2>/dev/null; then
    mkdir -p /run/firebird3.0 && chown firebird:firebird /run/firebird3.0 2>/dev/null || true
    rm -f "$fb_pid_file"
    if id firebird >/dev/null 2>&1; then
        su -s /bin/sh firebird -c "/usr/sbin/fbguard -daemon -forever -pidfile $fb_pid_file" ||
            /usr/sbin/fbguard -daemon -forever -pidfile "$fb_pid_file"
    else
        /usr/sbin/fbguard -daemon -forever -pidfile "$fb_pid_file"
    fi
    for _ in $(seq 1 50); do
        (exec 3<>/dev/tcp/127.0.0.1/3050) 2>/dev/null && break
        sleep 0.2
    done
fi
if (exec 3<>/dev/tcp/127.0.0.1/3050) 2>/dev/null; then
    export CORVANE_TEST_SERVER=localhost
    export CORVANE_TEST_SERVER_PASSWORD="$fb_pw"
    # The server runs as its own user: test databases live in a folder it may write.
    export CORVANE_TEST_SERVER_DIR=/tmp/corvane-server-tests
    mkdir -p "$CORVANE_TEST_SERVER_DIR" && chmod 1777 "$CORVANE_TEST_SERVER_DIR"
    # Only a server that this script started may be stopped by the tests (the test checks the file again).
    if [ -s "$fb_pid_file" ]; then
        export CORVANE_TEST_SERVER_PIDFILE="$fb_pid_file"
    else
        unset CORVANE_TEST_SERVER_PIDFILE
    fi
    echo "Firebird server on localhost:3050 is up for the server tests."
else
    echo "Firebird server could not be started: the server tests will fail." >&2
fi
