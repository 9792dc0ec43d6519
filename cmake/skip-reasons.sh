#!/bin/sh
# skip-reasons.sh BUILD: for each test of the last ctest run in BUILD that
# was skipped, its name and the reason it gave, a line each; CTest itself
# says only "Skipped".
log=$1/Testing/Temporary/LastTest.log
[ -f "$log" ] || exit 0
awk '
  /^\[ RUN      \] / { name = $4; reason = ""; after = 0; next }
  / Skipped$/ { after = 1; next }
  after && /^\[  SKIPPED \] / { if (!(name in said)) { print "skipped: " name ": " reason; said[name] = 1 }; after = 0; next }
  after { reason = reason (reason == "" ? "" : " ") $0 }
' "$log"
