#!/usr/bin/env bash
# Runs every libFuzzer target of build-fuzz/fuzz/ (or the NAMEs given) for
# SECONDS (default 300), JOBS at a time, from its seed corpus in tests/fuzz/corpus/NAME. New corpus
# entries are kept in build-fuzz/corpus/NAME for the next run; a crash's
# reproducer goes to build-fuzz/findings/NAME/ (make it a seed and a test).
# Usage: run-fuzz.sh [SECONDS [JOBS [NAME...]]]. Prints one line per target: executions, speed, new entries, findings.
set -uo pipefail
cd "$(dirname "$0")/.."
SECONDS_EACH=${1:-300}
JOBS=${2:-1}
shift 2 2> /dev/null || shift $#
BUILD=build-fuzz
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
  "$target" -max_total_time="$SECONDS_EACH" -print_final_stats=1 -timeout=10 -rss_limit_mb=4096 \
    -artifact_prefix="$BUILD/findings/$name/" "$BUILD/corpus/$name" "tests/fuzz/corpus/$name" \
    > "$BUILD/logs/$name.log" 2>&1
  local code=$? runs speed after findings
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$BUILD/logs/$name.log" | grep -o '[0-9]*$')
  speed=$(grep -o 'stat::average_exec_per_sec: *[0-9]*' "$BUILD/logs/$name.log" | grep -o '[0-9]*$')
  after=$(ls "$BUILD/corpus/$name" | wc -l)
  findings=$(ls "$BUILD/findings/$name" | wc -l)
  printf '%-20s %12s runs %8s/s %6s new entries %3s findings%s\n' "$name" "${runs:-?}" \
    "${speed:-?}" "$((after - before))" "$findings" \
    "$([ "$code" -ne 0 ] && echo "  (exit $code, see $BUILD/logs/$name.log)")"
  [ "$code" -eq 0 ] && [ "$findings" -eq 0 ]
}
export -f run_one
export BUILD SECONDS_EACH
printf '%s\n' "${targets[@]}" | xargs -P "$JOBS" -I{} bash -c 'run_one {}'
