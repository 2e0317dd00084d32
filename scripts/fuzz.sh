#!/bin/sh
# Builds the fuzz targets with clang (ASan, UBSan, libFuzzer) in build-fuzz/
# and runs every target for FUZZ_SECONDS seconds (default 60), FUZZ_JOBS of
# them at a time (default: all cores). Seeds come from the test builders;
# the grown corpus stays in build-fuzz/corpus for the next run. A crash, a
# leak, a hang of more than 2 s or more than 1 GB of memory is a finding:
# its input is kept in build-fuzz/findings/ and the script fails.
# FUZZ_TARGETS="qwk hudson" runs only those.
set -e
cd "$(dirname "$0")/.."
B=${FUZZ_BUILD:-build-fuzz}
case "$B" in /*) ;; *) B="$PWD/$B" ;; esac  # the targets change their directory
SECS=${FUZZ_SECONDS:-60}
JOBS=${FUZZ_JOBS:-$(nproc 2>/dev/null || echo 2)}

if [ ! -f "$B/CMakeCache.txt" ]; then
  CC=clang CXX=clang++ cmake -S . -B "$B" -DORV_FUZZ=ON -DORV_BUILD_TESTS=OFF \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$B" -j"$JOBS" >"$B/build.log" 2>&1 || { tail -40 "$B/build.log"; exit 1; }

rm -rf "$B/seeds"
# Packets written by other programs, when they are beside the project, seed
# the corpora too (they are read there, never copied into the project).
REAL=../shared/realdata
if [ -d "$REAL" ]; then
  "$B/fuzz/mkfuzzseeds" "$B/seeds" "$REAL"
else
  "$B/fuzz/mkfuzzseeds" "$B/seeds"
fi
mkdir -p "$B/corpus" "$B/findings" "$B/logs"

TARGETS=${FUZZ_TARGETS:-$(cd "$B/fuzz" && ls fuzz_* | sed 's/^fuzz_//')}
echo "Fuzzing $(echo $TARGETS | wc -w) targets for $SECS s each, $JOBS at a time"

run_one() {
  t=$1
  mkdir -p "$B/corpus/$t"
  if "$B/fuzz/fuzz_$t" "$B/corpus/$t" "$B/seeds/$t" -max_total_time="$SECS" -timeout=2 \
      -rss_limit_mb=2048 -malloc_limit_mb=1024 -max_len=16384 -print_final_stats=1 \
      -artifact_prefix="$B/findings/$t-" >"$B/logs/$t.log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$B/logs/$t.log")
    echo "ok      $t ($runs runs in $SECS s)"
  else
    echo "FINDING $t (see $B/logs/$t.log and $B/findings/)"
    return 1
  fi
}

failed=0
# A small quarantine keeps the instrumented processes small, so the targets
# that run an archiver stand-in fork quickly.
ASAN_OPTIONS=${ASAN_OPTIONS:-quarantine_size_mb=16:malloc_context_size=10}
export B SECS ASAN_OPTIONS
for t in $TARGETS; do echo "$t"; done | {
  pids=""
  status=0
  running=0
  for t in $(cat); do
    run_one "$t" &
    pids="${pids:+$pids }$!"
    running=$((running + 1))
    if [ "$running" -ge "$JOBS" ]; then
      # The oldest job first; the list holds every job not waited for yet.
      wait_pid=${pids%% *}
      case "$pids" in *" "*) pids=${pids#* } ;; *) pids="" ;; esac
      wait $wait_pid || status=1
      running=$((running - 1))
    fi
  done
  for p in $pids; do wait "$p" || status=1; done
  exit $status
} || failed=1

if [ "$failed" -ne 0 ]; then
  echo "Fuzzing found problems." >&2
  exit 1
fi
echo "Fuzzing: no findings."
