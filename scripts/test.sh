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
ctest --output-on-failure --parallel "${SKARNEL_JOBS:-$(nproc)}" -LE libreoffice "$@"
