#!/usr/bin/env bash
# Installs what is missing, builds, starts the sensor emulator in the background and then the
# program, pointed at the emulator through a settings folder of its own in the build tree (the
# user's own settings stay untouched). When the program ends, or this script is interrupted,
# the emulator it started is stopped. Arguments go to the program. Only the program, the
# emulator and what they load are built, not the tests; SKARNEL_JOBS limits the parallel compile
# jobs (default: every core). The user manual is built too.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/debug"
# What the program needs beside itself (its profiles and configuration come with it), and the
# user manual, which goes beside the program where Help > Manual looks.
targets=(skarnel skarnel-emulator skarnel_manual)

say() {
    echo "run.sh: $*"
}

say "checking the Debian packages the program needs"
"$root/scripts/setup.sh"

if [[ ! -f "$build/build.ninja" ]]; then
    say "configuring the build in $build"
    "$root/scripts/build.sh" debug --configure-only
fi
# Ninja's first counted step says how many are left (the glob check and a new configuration
# before it are counted apart).
jobs=${SKARNEL_JOBS:-$(nproc)}
"$root/scripts/build.sh" debug "${targets[@]}" | awk -v jobs="$jobs" '
    !told && !/Re-running CMake|Re-checking globbed/ && match($0, /^\[1\/[0-9]+\]/) {
        total = substr($0, 4, RLENGTH - 4)
        print "run.sh: building the program, the sensor emulator and the manual: " total \
            " steps with " jobs " parallel jobs"
        told = 1
    }
    { print; fflush() }
    END { if (!told) print "run.sh: the program, the sensor emulator and the manual are up to date" }'

emulator="$build/tools/emulator/skarnel-emulator"
program="$build/app/skarnel"
# The model that shows the most of the interface.
model=full
# The program's Ethernet form fixes the port and does not show it, so the port stays and the
# address moves: Linux answers on all of 127.0.0.0/8 without any set-up.
port=10940
addresses=(127.0.0.{1..16})
log="$build/emulator.log"

emulator_pid=""
stop_emulator() {
    if [[ -n "$emulator_pid" ]]; then
        kill "$emulator_pid" 2>/dev/null || true
        wait "$emulator_pid" 2>/dev/null || true
        emulator_pid=""
    fi
}
trap stop_emulator EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# Starts the emulator on one address; true once it says "ready", false when it gave up.
start_emulator() {
    "$emulator" --model "$model" --address "$1" --port "$port" </dev/null >"$log" 2>&1 &
    emulator_pid=$!
    until grep -qx ready "$log"; do
        if ! kill -0 "$emulator_pid" 2>/dev/null; then
            wait "$emulator_pid" 2>/dev/null || true
            emulator_pid=""
            return 1
        fi
        sleep 0.1
    done
}

say "starting the sensor emulator"
address=""
for candidate in "${addresses[@]}"; do
    if start_emulator "$candidate"; then
        address=$candidate
        break
    fi
    if ! grep -q "in use" "$log"; then
        echo "The sensor emulator did not start:" >&2
        cat "$log" >&2
        exit 1
    fi
done
if [[ -z "$address" ]]; then
    echo "Port $port is taken on every loopback address from ${addresses[0]} to" \
        "${addresses[-1]}: another program listens on it, probably on all addresses." \
        "Stop that program and run this again." >&2
    exit 1
fi
say "sensor emulator ($model) at $address, port $port; its output goes to $log"

# The program keeps its settings under $XDG_CONFIG_HOME; the demo folder lets it remember its
# window between runs while the connection keys always name this run's emulator.
export XDG_CONFIG_HOME="$build/demo-config"
settings="$XDG_CONFIG_HOME/Tavrin/Skarnel/Settings.ini"
mkdir -p "$(dirname "$settings")"
touch "$settings"
awk -v address="$address" '
    BEGIN { general = 0; written = 0 }
    function ours() {
        print "SerialConnectionDefault=false"
        print "ConnectionTypeOnWelcome=Ethernet"
        print "LastSelectedIPAdress=" address
        written = 1
    }
    /^\[/ {
        if (general && !written) { ours() }
        general = ($0 == "[General]")
        print
        if (general) { ours() }
        next
    }
    general && /^(SerialConnectionDefault|ConnectionTypeOnWelcome|LastSelectedIPAdress)=/ { next }
    { print }
    END {
        if (!written) { print "[General]"; ours() }
    }
' "$settings" >"$settings.new"
mv "$settings.new" "$settings"

say "starting the program"
"$program" "$@"
