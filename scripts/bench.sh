#!/usr/bin/env bash
# Installs what is missing, builds optimised benchmarks and runs them.
# Extra arguments go to every benchmark (for example: --benchmark_filter=Crc).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
dir="$root/build/bench"
cmake -G Ninja -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=Release -DSKARNEL_TESTS=OFF >/dev/null
cmake --build "$dir" --parallel "$(nproc)"
for b in "$dir"/bench/bench_*; do
    [[ -f "$b" && -x "$b" ]] || continue
    echo "== $(basename "$b")"
    "$b" "$@"
done
