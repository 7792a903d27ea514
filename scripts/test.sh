#!/usr/bin/env bash
# Installs what is missing, builds the sanitized flavour and runs every test.
# Extra arguments go to ctest (for example: -L device, -R tst_protocol). The LibreOffice check of
# the workbooks is left out: it needs LibreOffice, which scripts/bench.sh installs and runs. The
# tests labelled xvfb start X servers of their own (Xvfb), so no display is needed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" "$root/scripts/packages.txt" "$root/scripts/test-packages.txt"
"$root/scripts/build.sh" test
cd "$root/build/test"
export QT_QPA_PLATFORM=offscreen
status=0
ctest --output-on-failure --parallel "${SKARNEL_JOBS:-$(nproc)}" -LE libreoffice "$@" || status=$?
if [ "$status" != 0 ] && [ -f Testing/Temporary/LastTest.log ]; then
    # A failing test's own lines are buried in the middle of a parallel run's output: repeat
    # each failed check and where it stands, so that the end of the output names them.
    echo "Failed checks:"
    grep -E '^(FAIL!|   Loc: )' Testing/Temporary/LastTest.log | head -n 60 || true
fi
exit "$status"
