#!/usr/bin/env bash
# Installs what is missing, builds, and starts the sensor emulator on TCP port 10940
# (the program's own window comes later; until then the emulator is what runs).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" debug
emulator="$root/build/debug/tools/emulator/skarnel-emulator"
if [[ ! -x "$emulator" ]]; then
    echo "The sensor emulator is not built yet; the build itself succeeded." >&2
    exit 0
fi
exec "$emulator" "$@"
