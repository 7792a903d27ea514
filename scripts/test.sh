#!/usr/bin/env bash
# Installs what is missing, builds the sanitized flavour and runs every test.
# Extra arguments go to ctest (for example: -L device, -R tst_protocol). The LibreOffice check of
# the workbooks is left out: it needs LibreOffice, which scripts/bench.sh installs and runs. So is
# the start of the whole program on a virtual X display (label xvfb), run by hand under xvfb-run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" test
cd "$root/build/test"
export QT_QPA_PLATFORM=offscreen
ctest --output-on-failure --parallel "${SKARNEL_JOBS:-$(nproc)}" -LE "libreoffice|xvfb" "$@"
