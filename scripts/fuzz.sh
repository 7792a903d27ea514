#!/usr/bin/env bash
# Runs fuzz targets with libFuzzer: one, or every target in turn, each for the given time.
#   scripts/fuzz.sh <target|all> [seconds] [libFuzzer flags...]
#   e.g. scripts/fuzz.sh fuzz_reception 600
#        scripts/fuzz.sh all 600
#        scripts/fuzz.sh fuzz_zarfile 600 -max_len=1048576 -len_control=0
#        (inputs up to 1 MB from the start: faults of large inputs stay hidden in small ones)
# The fuzz build (clang) is set up on first use; after that only the targets run are brought up
# to date. A target starts from its seeds (fuzz/corpus/<name>/) and regressions
# (fuzz/regressions/<name>/), with its dictionary (fuzz/corpus/<name>.dict) and its flags
# (fuzz/corpus/<name>.options, one line) where it has them;
# <name> is the target without "fuzz_". What it finds goes to build/fuzz/corpus/<target>/, the
# input of a crash, leak, time-out or undefined behaviour to build/fuzz/artifacts/<target>/;
# copy such an input into the regressions with the fix. Flags given here come last and win.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/fuzz"
target=${1:?usage: scripts/fuzz.sh <target|all> [seconds] [libFuzzer flags...]}
seconds=${2:-60}
shift $(( $# < 2 ? $# : 2 ))

if [ "$target" = all ]; then
    mapfile -t targets < <(sed -n 's/^ *skarnel_add_fuzz(\(fuzz_[a-z]*\).*/\1/p' \
                               "$root/fuzz/CMakeLists.txt")
else
    targets=("$target")
fi

if [ ! -f "$build/build.ninja" ]; then
    "$root/scripts/setup.sh" "$root/scripts/packages.txt" "$root/scripts/test-packages.txt"
fi
"$root/scripts/build.sh" fuzz "${targets[@]}"

# Targets that start a GUI application meet the same system-library leaks as the gui tests.
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
# Undefined behaviour ends the run like a crash, so that libFuzzer keeps the input.
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:print_summary=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"

run() {
    local target=$1
    shift
    local name=${target#fuzz_}
    local seeds="$root/fuzz/corpus/$name"
    local regressions="$root/fuzz/regressions/$name"
    local corpus="$build/corpus/$target"
    local artifacts="$build/artifacts/$target"
    mkdir -p "$corpus" "$artifacts"
    # Room for the largest seed: a shorter limit would cut the seeds that reach deepest.
    local largest=4096
    local file size
    for file in "$seeds"/* "$regressions"/*; do
        [ -f "$file" ] || continue
        size=$(stat -c %s "$file")
        if ((size > largest)); then largest=$size; fi
    done
    local flags=(-max_total_time="$seconds" -rss_limit_mb=2048 -timeout=25 -max_len="$largest"
                 -artifact_prefix="$artifacts/" -print_final_stats=1)
    if [ -f "$seeds.dict" ]; then
        flags+=(-dict="$seeds.dict")
    fi
    # A target whose faults lie in large inputs names its own flags (a longer -max_len).
    if [ -f "$seeds.options" ]; then
        local options
        read -r -a options < "$seeds.options"
        flags+=("${options[@]}")
    fi
    local dirs=("$corpus" "$seeds")
    if [ -d "$regressions" ]; then
        dirs+=("$regressions")
    fi
    "$build/fuzz/$target" "${flags[@]}" "$@" "${dirs[@]}"
}

failed=()
for t in "${targets[@]}"; do
    echo "=== $t: $seconds s"
    if ! run "$t" "$@"; then
        failed+=("$t")
    fi
done
if ((${#failed[@]} > 0)); then
    echo "failed: ${failed[*]} (inputs under $build/artifacts/)" >&2
    exit 1
fi
