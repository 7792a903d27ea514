#!/usr/bin/env bash
# Runs the window's sequence test with fresh seeds for as long as asked, and writes every
# sequence that found a fault, with its seed and steps, to a report.
#   scripts/sequence.sh DURATION [STEPS] [REPORT]
# DURATION: minutes ("30", "30m") or hours ("2h"); STEPS per sequence (default 30); REPORT
# (default build/test/sequence-report.txt). Faults already filed are reported apart, marked
# KNOWN with the name they were filed under, and the sequence goes on past them; NEW marks the others.
# Needs the test flavour built: SKARNEL_JOBS=2 bash scripts/build.sh test tst_mainwindowsequence
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
duration=${1:?usage: scripts/sequence.sh DURATION [STEPS] [REPORT]}
steps=${2:-30}
report=${3:-$root/build/test/sequence-report.txt}
# The program moves its current folder with every file it opens or saves: the report is named
# from the start.
report=$(realpath -m "$report")
case "$duration" in
    *h) seconds=$(( ${duration%h} * 3600 )) ;;
    *m) seconds=$(( ${duration%m} * 60 )) ;;
    *) seconds=$(( duration * 60 )) ;;
esac
test_binary=$root/build/test/tests/app/tst_mainwindowsequence
if [ ! -x "$test_binary" ]; then
    echo "build the test first: SKARNEL_JOBS=2 bash scripts/build.sh test tst_mainwindowsequence" >&2
    exit 2
fi
export QT_QPA_PLATFORM=offscreen
export SKARNEL_EMULATOR=$root/build/test/tools/emulator/skarnel-emulator
export ASAN_OPTIONS=detect_leaks=1:fast_unwind_on_malloc=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export SKARNEL_SEQUENCE_STEPS=$steps
export SKARNEL_SEQUENCE_REPORT=$report
export SKARNEL_SEQUENCE_GO_ON=1
# On a loaded machine thirty steps outlast QtTest's five minutes; `timeout` below still ends a hang.
export QTEST_FUNCTION_TIMEOUT=1800000
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share

end=$(( $(date +%s) + seconds ))
# Fresh seeds each run, unless SKARNEL_SEQUENCE_FIRST_SEED says where to start.
seed=${SKARNEL_SEQUENCE_FIRST_SEED:-$(( $(date +%s) % 1000000 * 100 ))}
runs=0
failed=0
echo "# $(date -Is): sequences of $steps steps for $duration, first seed $seed" >> "$report"
while [ "$(date +%s)" -lt "$end" ]; do
    log=$home/seed-$seed.log
    if SKARNEL_SEQUENCE_SEED=$seed timeout 1800 "$test_binary" > "$log" 2>&1; then
        status=pass
    else
        status=FAIL
        failed=$(( failed + 1 ))
        # A crash or a hang leaves no report of its own: its output goes in.
        if ! grep -q "^== seed $seed," "$report"; then
            { echo "== seed $seed, $steps steps: the test did not finish"; tail -40 "$log"; echo; } >> "$report"
        fi
    fi
    runs=$(( runs + 1 ))
    echo "seed $seed: $status"
    seed=$(( seed + 1 ))
done
echo "# $(date -Is): $runs sequences of $steps steps, $failed with new faults" >> "$report"
echo "$runs sequences of $steps steps, $failed with new faults; report: $report"
