#!/usr/bin/env bash
# Configures and builds one flavour of the project, or only the given targets of it.
#   scripts/build.sh [debug|test|tsan|release|fuzz] [targets...]   (default: debug)
#   scripts/build.sh FLAVOUR --configure-only
# test   = the sanitized build the test suite and CI use
# tsan   = ThreadSanitizer in place of the other sanitizers, for local runs of threaded tests
# fuzz   = clang with libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer
# SKARNEL_JOBS limits the parallel compile jobs (default: every core).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
flavour=${1:-debug}
shift $(( $# > 0 ? 1 : 0 ))
dir="$root/build/$flavour"

args=(-G Ninja -S "$root" -B "$dir")
case "$flavour" in
    debug) args+=(-DCMAKE_BUILD_TYPE=Debug) ;;
    # The benchmarks are built optimised by scripts/bench.sh; the tests do not use them.
    test) args+=(-DCMAKE_BUILD_TYPE=Debug -DSKARNEL_SANITIZE=ON -DSKARNEL_BENCH=OFF
                 -DSKARNEL_SHARED_MODULES=ON -DSKARNEL_UNITY=ON) ;;
    tsan) args+=(-DCMAKE_BUILD_TYPE=Debug -DSKARNEL_TSAN=ON -DSKARNEL_BENCH=OFF) ;;
    release) args+=(-DCMAKE_BUILD_TYPE=Release -DSKARNEL_TESTS=OFF) ;;
    fuzz) args+=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DSKARNEL_FUZZ=ON
                 -DSKARNEL_TESTS=OFF -DSKARNEL_BENCH=OFF) ;;
    *) echo "unknown flavour: $flavour" >&2; exit 2 ;;
esac

# A tree set up before configures itself again when a CMakeLists.txt changed.
if [ $# -eq 0 ] || [ ! -f "$dir/build.ninja" ] || [ "$1" = --configure-only ]; then
    cmake "${args[@]}" >/dev/null
fi
if [ "${1:-}" = --configure-only ]; then
    exit 0
fi
targets=()
for target in "$@"; do
    targets+=(--target "$target")
done
cmake --build "$dir" --parallel "${SKARNEL_JOBS:-$(nproc)}" "${targets[@]}"
