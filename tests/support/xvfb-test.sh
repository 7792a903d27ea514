#!/usr/bin/env bash
# Runs one test on an X server of its own, so that tests needing a real display run side by side
# in any environment, a build server without a display among them.
#   xvfb-test.sh WIDTHxHEIGHT command [arguments...]
# The server picks a free display number itself (-displayfd) and is stopped when the test ends,
# however it ends.
set -euo pipefail
screen=${1:?usage: xvfb-test.sh WIDTHxHEIGHT command [arguments...]}
shift
if ! command -v Xvfb >/dev/null; then
    echo "xvfb-test.sh: Xvfb not found (Debian package xvfb; scripts/setup.sh installs it)" >&2
    exit 1
fi

dir=$(mktemp -d)
server=""
cleanup() {
    if [[ -n "$server" ]]; then
        kill "$server" 2>/dev/null || true
        wait "$server" 2>/dev/null || true
    fi
    rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

mkfifo "$dir/display"
Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp -noreset 3>"$dir/display" \
    >"$dir/server.log" 2>&1 &
server=$!
display=""
# The server writes its display number once it accepts clients; end of file means it gave up.
read -r -t 30 display <"$dir/display" || true
if [[ -z "$display" ]]; then
    echo "xvfb-test.sh: Xvfb did not start:" >&2
    cat "$dir/server.log" >&2
    exit 1
fi
export DISPLAY=":$display"
export QT_QPA_PLATFORM=xcb
status=0
"$@" || status=$?
exit "$status"
