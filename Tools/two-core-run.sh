#!/usr/bin/env bash
# Measures what CI pays on its smallest machine: a clean configure, build and test run of the
# committed tree, held to two cores and without ccache, in a fresh clone. Prints the wall time
# of each step and the CPU time the build spent.
#   Tools/two-core-run.sh [preset]      (default: release)
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
preset=${1:-release}
work=$(mktemp -d /tmp/vq-two-core.XXXXXX)
trap 'rm -rf "$work"' EXIT
git clone -q "$src" "$work/src"
cd "$work/src"
export CCACHE_DISABLE=1
run() { taskset -c 0,1 "$@"; }
now() { date +%s.%N; }
t0=$(now)
run cmake --preset "$preset" -DVQ_WERROR=ON >"$work/configure.log"
t1=$(now)
run cmake --build --preset "$preset" -j 2 >"$work/build.log"
t2=$(now)
status=0
QT_QPA_PLATFORM=offscreen run ctest --preset "$preset" -j 2 >"$work/test.log" || status=$?
t3=$(now)
# On a failure, the failed checks themselves (the log goes with the clone) and the summary.
if [ "$status" -ne 0 ]; then
  grep -B2 -A12 -E '^[^ ]*: Failure$|^\[  FAILED  \]' "$work/test.log" | head -200 || true
  tail -40 "$work/test.log"
fi
tail -3 "$work/test.log"
# The children's user and system time, as the shell counts them (not in a subshell, whose
# children these are not).
times >"$work/times.txt"
cpu=$(tail -1 "$work/times.txt" | awk '{ split($1,u,"m"); split($2,s,"m"); sub("s","",u[2]); sub("s","",s[2]); print (u[1]*60+u[2]+s[1]*60+s[2])/60 }')
printf 'configure %.0f s, build %.0f s, tests %.0f s, total %.0f s (two cores)\n' \
  "$(echo "$t1-$t0" | bc)" "$(echo "$t2-$t1" | bc)" "$(echo "$t3-$t2" | bc)" "$(echo "$t3-$t0" | bc)"
printf 'CPU time of configure, build and tests: %.1f CPU-minutes\n' "$cpu"
exit "$status"
