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
    # A failing test's own lines are buried in the middle of a parallel run's output: repeat, for
    # each failed test, its failed checks and the end of its output (where a sanitizer reports).
    echo "Failed tests, their failed checks and their last lines:"
    awk '
        / Testing: / { name = $3; n = 0; delete out; next }
        /^Test time = / { keep = n; next }
        /^Test (Failed|Passed)|^Test .*(Exception|Timeout)/ {
            if ($0 !~ /Passed/) {
                print "== " name ": " $0
                for (i = 1; i <= keep; i++) if (out[i] ~ /^(FAIL!|   Loc: )/) print out[i]
                for (i = (keep > 8 ? keep - 7 : 1); i <= keep; i++) print "   | " out[i]
            }
            next
        }
        { out[++n] = $0 }
    ' Testing/Temporary/LastTest.log | head -n 200 || true
fi
exit "$status"
