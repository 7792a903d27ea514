#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program, with the sensor emulator listening
# on TCP port 10940 beside it so that there is a sensor to connect to. Arguments go to the
# emulator; it stops when the program ends.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" debug
program="$root/build/debug/app/skarnel"
emulator="$root/build/debug/tools/emulator/skarnel-emulator"
if [[ -x "$emulator" ]]; then
    "$emulator" "$@" &
    emulator_pid=$!
    trap 'kill "$emulator_pid" 2>/dev/null || true' EXIT
fi
"$program"
