#!/usr/bin/env bash
# Installs what is missing, builds optimised benchmarks and runs them; then runs the LibreOffice
# check of the workbooks the tests write, which CI leaves out.
#   scripts/bench.sh [--jobs N] [benchmark arguments...]
# --jobs N (or SKARNEL_JOBS=N) limits the parallel compile jobs and test processes (default:
# every core). The other arguments go to every benchmark (for example: --benchmark_filter=Crc).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${SKARNEL_JOBS:-$(nproc)}
case "${1:-}" in
    --jobs) jobs=${2:-}; shift $(($# > 1 ? 2 : 1)) ;;
    --jobs=*) jobs=${1#--jobs=}; shift ;;
esac
if ! [[ "$jobs" =~ ^[1-9][0-9]*$ ]]; then
    echo "bench.sh: --jobs needs a positive number, not '$jobs'" >&2
    exit 2
fi
export SKARNEL_JOBS=$jobs
"$root/scripts/setup.sh" "$root/scripts/packages.txt" "$root/scripts/test-packages.txt"
# What the benchmarks compare with (LibreOffice, python3-xlwt): not needed by CI.
"$root/scripts/setup.sh" "$root/scripts/bench-packages.txt"
dir="$root/build/bench"
cmake -G Ninja -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=Release -DSKARNEL_TESTS=OFF >/dev/null
cmake --build "$dir" --parallel "$jobs"
for b in "$dir"/bench/bench_*; do
    [[ -f "$b" && -x "$b" ]] || continue
    echo "== $(basename "$b")"
    "$b" "$@"
done

echo "== LibreOffice check of the workbooks"
"$root/scripts/build.sh" test
cd "$root/build/test"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs" -L libreoffice
