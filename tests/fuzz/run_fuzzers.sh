#!/bin/bash
# Runs every fuzz target of the fuzz build for SECONDS each, side by side
# (at most JOBS at once, by default one a processor), from its seed corpus
# (tests/fuzz/corpus/SEEDS) with its dictionary (tests/fuzz/SEEDS.dict).
# New inputs are kept in build/fuzz/corpus/TARGET, the full output in
# build/fuzz/logs/TARGET.log and an input that failed in build/fuzz/artifacts/.
# Usage: run_fuzzers.sh SECONDS [JOBS]
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:?seconds per target}
jobs=${2:-$(nproc)}
build=build/fuzz
# The targets' list, written by tests/fuzz/CMakeLists.txt: name, seeds' name, longest input.
list="$build/tests/fuzz/fuzz_targets.txt"
if [ ! -s "$list" ]; then
  echo "fuzz: no $list: build the fuzz preset first (make fuzz-build)" >&2
  exit 2
fi
mkdir -p "$build/artifacts" "$build/logs"

# One target's run; its verdict is its exit status and one line.
fuzz_one() {  # TARGET SEEDS MAX_LEN
  local target=$1 seeds=$2 max_len=$3 status=0 runs
  local work="$build/corpus/$target" log="$build/logs/$target.log"
  mkdir -p "$work"
  "$build/tests/fuzz/$target" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    -max_len="$max_len" \
    -dict="tests/fuzz/$seeds.dict" -artifact_prefix="$build/artifacts/$target-" \
    "$work" "tests/fuzz/corpus/$seeds" </dev/null >"$log" 2>&1 || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  if [ "$status" -eq 0 ]; then
    echo "fuzz: $target passed: ${runs:-?} inputs in ${seconds}s"
  else
    echo "fuzz: $target FAILED (status $status); see $log" >&2
    grep -E "check failed|ERROR|SUMMARY|runtime error" "$log" | head -5 >&2 || true
  fi
  return "$status"
}

declare -A running=()  # pid -> target
failed=""
# Waits for one run to end and notes it if it failed.
reap() {
  local pid status=0
  wait -n -p pid "${!running[@]}" || status=$?
  [ "$status" -ne 0 ] && failed="$failed ${running[$pid]}"
  unset "running[$pid]"
}
while read -r target seeds max_len; do
  while [ "${#running[@]}" -ge "$jobs" ]; do reap; done
  fuzz_one "$target" "$seeds" "${max_len:-4096}" &
  running[$!]=$target
done <"$list"
while [ "${#running[@]}" -gt 0 ]; do reap; done

if [ -n "$failed" ]; then
  echo "fuzz: failed:$failed" >&2
  exit 1
fi
