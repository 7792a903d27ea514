#!/usr/bin/env bash
# Installs what is missing, builds optimised benchmarks and runs them; then runs the LibreOffice
# check of the workbooks the tests write, which CI leaves out.
# Extra arguments go to every benchmark (for example: --benchmark_filter=Crc).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
# What the benchmarks compare with (LibreOffice, python3-xlwt): not needed by CI.
"$root/scripts/setup.sh" "$root/scripts/bench-packages.txt"
dir="$root/build/bench"
cmake -G Ninja -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=Release -DSKARNEL_TESTS=OFF >/dev/null
cmake --build "$dir" --parallel "${SKARNEL_JOBS:-$(nproc)}"
for b in "$dir"/bench/bench_*; do
    [[ -f "$b" && -x "$b" ]] || continue
    echo "== $(basename "$b")"
    "$b" "$@"
done

echo "== LibreOffice check of the workbooks"
"$root/scripts/build.sh" test
cd "$root/build/test"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -L libreoffice
