#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs one of them.
#   scripts/fuzz.sh <target> [seconds]     e.g. scripts/fuzz.sh fuzz_reception 600
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
target=${1:?usage: scripts/fuzz.sh <target> [seconds]}
seconds=${2:-60}
"$root/scripts/setup.sh"
"$root/scripts/build.sh" fuzz
corpus="$root/build/fuzz/corpus/$target"
mkdir -p "$corpus"
seeds="$root/fuzz/corpus/${target#fuzz_}"
# Targets that start a GUI application meet the same system-library leaks as the gui tests.
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
# A target with a dictionary of its input's words (keys, commands) gets it.
dictionary="$root/fuzz/${target}.dict"
options=(-max_total_time="$seconds")
if [[ -f "$dictionary" ]]; then
    options+=(-dict="$dictionary")
fi
"$root/build/fuzz/fuzz/$target" "${options[@]}" "$corpus" "$seeds"
