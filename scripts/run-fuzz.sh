#!/usr/bin/env bash
# Runs every libFuzzer target of build-fuzz/fuzz/ (or the NAMEs given) for
# SECONDS (default 300), JOBS targets at a time, each as WORKERS processes
# (default 1) that share its corpus, from its seed corpus in tests/fuzz/corpus/NAME.
# New corpus entries are kept in build-fuzz/corpus/NAME for the next run; a
# crash's reproducer goes to build-fuzz/findings/NAME/ (make it a seed and a test).
# Usage: run-fuzz.sh [SECONDS [JOBS [NAME...]]], WORKERS in the environment.
# Prints one line per target: executions of all its workers, speed, new entries, findings.
set -uo pipefail
cd "$(dirname "$0")/.."
SECONDS_EACH=${1:-300}
JOBS=${2:-1}
WORKERS=${WORKERS:-1}
shift 2 2> /dev/null || shift $#
BUILD=build-fuzz
# A campaign allocates without end: short allocation stacks and a small
# quarantine make it half again as fast. Running a reproducer alone, without
# these, gives the full report.
export ASAN_OPTIONS=${ASAN_OPTIONS:-malloc_context_size=4:quarantine_size_mb=16}
shopt -s nullglob
targets=("$BUILD"/fuzz/*_fuzz)
if [ $# -gt 0 ]; then
  targets=()
  for name in "$@"; do targets+=("$BUILD/fuzz/$name"); done
fi
if [ ${#targets[@]} -eq 0 ]; then
  echo "run-fuzz: no fuzz targets in $BUILD/fuzz (make fuzz builds them)" >&2
  exit 1
fi

run_one() {
  local target=$1 name
  name=$(basename "$target")
  mkdir -p "$BUILD/corpus/$name" "$BUILD/findings/$name" "$BUILD/logs"
  local before
  before=$(ls "$BUILD/corpus/$name" | wc -l)
  local w pids=() code=0
  for ((w = 1; w <= WORKERS; w++)); do
    "$target" -seed="$w" -max_total_time="$SECONDS_EACH" -print_final_stats=1 -timeout=10 \
      -rss_limit_mb=4096 -artifact_prefix="$BUILD/findings/$name/" \
      "$BUILD/corpus/$name" "tests/fuzz/corpus/$name" > "$BUILD/logs/$name.$w.log" 2>&1 &
    pids+=($!)
  done
  for pid in "${pids[@]}"; do wait "$pid" || code=$?; done
  local runs=0 speed=0 n after findings
  for ((w = 1; w <= WORKERS; w++)); do
    n=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$BUILD/logs/$name.$w.log" | grep -o '[0-9]*$')
    runs=$((runs + ${n:-0}))
    n=$(grep -o 'stat::average_exec_per_sec: *[0-9]*' "$BUILD/logs/$name.$w.log" | grep -o '[0-9]*$')
    speed=$((speed + ${n:-0}))
  done
  after=$(ls "$BUILD/corpus/$name" | wc -l)
  findings=$(ls "$BUILD/findings/$name" | wc -l)
  printf '%-20s %12s runs %8s/s %6s new entries %3s findings%s\n' "$name" "$runs" "$speed" \
    "$((after - before))" "$findings" \
    "$([ "$code" -ne 0 ] && echo "  (exit $code, see $BUILD/logs/$name.*.log)")"
  [ "$code" -eq 0 ] && [ "$findings" -eq 0 ]
}
export -f run_one
export BUILD SECONDS_EACH WORKERS
printf '%s\n' "${targets[@]}" | xargs -P "$JOBS" -I{} bash -c 'run_one {}'
