#!/bin/sh
# Lists the tests of the last ctest run that were skipped, each with the
# reason it gave (GTEST_SKIP's message), from ctest's log of that run:
#   sh scripts/skipped-tests.sh build/Testing/Temporary/LastTest.log
# Prints nothing when no test was skipped; always exits 0.
LOG=${1:-build/Testing/Temporary/LastTest.log}
[ -f "$LOG" ] || exit 0
awk '
  / Skipped$/ { grab = 1; reason = ""; next }
  /^\[  SKIPPED \] .* \([0-9]+ ms\)$/ {
    name = $4
    if (!(name in seen)) {
      seen[name] = 1
      order[++n] = name
      why[name] = grab && reason != "" ? reason : "(no reason given)"
    }
    grab = 0
    next
  }
  grab && NF > 0 { reason = reason == "" ? $0 : reason " " $0 }
  END {
    if (n == 0) exit 0
    printf "\n%d test%s skipped:\n", n, n == 1 ? " was" : "s were"
    for (i = 1; i <= n; ++i) printf "  %s: %s\n", order[i], why[order[i]]
  }
' "$LOG"
exit 0
