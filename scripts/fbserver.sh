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
if ! (exec 3<>/dev/tcp/127.0.0.1/3050) 2>/dev/null; then
    mkdir -p /run/firebird3.0 && chown firebird:firebird /run/firebird3.0 2>/dev/null || true
    if id firebird >/dev/null 2>&1; then
        su -s /bin/sh firebird -c '/usr/sbin/fbguard -daemon -forever' || /usr/sbin/fbguard -daemon -forever
    else
        /usr/sbin/fbguard -daemon -forever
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
    echo "Firebird server on localhost:3050 is up for the server tests."
else
    echo "Firebird server could not be started: the server tests will fail." >&2
fi
