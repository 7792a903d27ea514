#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs one of them; further arguments go to libFuzzer.
#   scripts/fuzz.sh <target> [seconds] [libFuzzer flags...]
#   e.g. scripts/fuzz.sh fuzz_reception 600
#        scripts/fuzz.sh fuzz_zarfile 600 -max_len=1048576 -len_control=0
#        (inputs up to 1 MB from the start: faults of large inputs stay hidden in small ones)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
target=${1:?usage: scripts/fuzz.sh <target> [seconds]}
seconds=${2:-60}
shift $(( $# < 2 ? $# : 2 ))
"$root/scripts/setup.sh"
"$root/scripts/build.sh" fuzz
corpus="$root/build/fuzz/corpus/$target"
mkdir -p "$corpus"
seeds="$root/fuzz/corpus/${target#fuzz_}"
# Targets that start a GUI application meet the same system-library leaks as the gui tests.
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
# A target may bring a dictionary of its format's keywords beside its seeds.
dict=()
if [ -f "$seeds.dict" ]; then
    dict=(-dict="$seeds.dict")
fi
"$root/build/fuzz/fuzz/$target" -max_total_time="$seconds" "${dict[@]}" "$@" "$corpus" "$seeds"
