#!/usr/bin/env bash
# Whole-process speed and memory of the filters on this machine, from one
# build of them:
#   bench/run.sh [SIZE...]    listings of these sizes (default 20K 1M 16M 256M)
#   bench/run.sh --detail     the time of each step of a line, in-process
# Environment:
#   RUNS        runs of each command per size, taking turns (default 9;
#               listings under 1 MiB get 100 times as many, as a run of
#               theirs is as short as a process start)
#   PIPED       size of the listing piped in for the memory row (default 1G)
#   LONG_LINE   bytes of the one long line (default 200000000)
#   JOBS        jobs for the build (default: one a processor)
#   COUNT_SIZE  listing over which callgrind counts instructions per line
#               (default 16M; "none" for no count)
set -euo pipefail
cd "$(dirname "$0")/.."

build=build/bench
runs=${RUNS:-9}
piped=${PIPED:-1G}
long_line=${LONG_LINE:-200000000}
count_size=${COUNT_SIZE:-16M}
detail=false
if [ "${1:-}" = --detail ]; then detail=true; shift; fi
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(20K 1M 16M 256M)

cmake --preset bench >/dev/null
cmake --build --preset bench -j "${JOBS:-$(nproc)}" >/dev/null

if $detail; then
  # Google Benchmark's names, as a reader of the table knows the steps, and
  # its times (given in ps, ns or us) all in ns.
  echo "== each step of a line, in-process, over generated lines: ns a line"
  "$build/bench/per_line_bench" --benchmark_min_time=0.2 2>/dev/null | awk '
    BEGIN {
      name["ClassifyLine"] = "tell the kind of a line"
      name["SplitSymbolLine"] = "split a symbol line into name and description"
      name["FindPhrases"] = "find the phrases of a description"
      name["ReadLocationNumber"] = "read a location number"
      name["FormatRecord"] = "write a record"
      name["WholeFilter<entrylist::EntryFilter>"] = "entrylist, a whole line"
      name["WholeFilter<cdlist::CodeDataFilter>"] = "cdlist, a whole line"
      scale["ps"] = 0.001; scale["ns"] = 1; scale["us"] = 1000; scale["ms"] = 1000000
    }
    /ns\/line=/ {
      for (i = 1; i <= NF; ++i) if ($i ~ /^ns\/line=/) {
        v = $i; sub("ns/line=", "", v)
        unit = substr(v, length(v) - 1); v = substr(v, 1, length(v) - 2)
        printf "%-48s %8.2f\n", ($1 in name ? name[$1] : $1), v * scale[unit]
      }
    }'
  exit 0
fi

gen=$build/bench/generate_listing
measure=$build/bench/measure
entrylist=$build/entrylist/entrylist
cdlist=$build/cdlist/cdlist
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "machine: $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), $(nproc) cores, $(uname -sr)"
echo "compiler: $(${CXX:-c++} --version | head -1)"
echo

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
ms() { awk -v s="$1" 'BEGIN { printf "%.3f", s * 1000 }'; }

echo "== whole process: median ms of $runs runs or more, each filter taking turns with cat and wc -l"
echo "   on the same file, output to /dev/null; peak resident KiB. The listing's lines are of kinds"
echo "   drawn anew for each line (mixed), or in runs of 10 to 100 lines of one kind, as a linker"
echo "   writes them (runs)"
printf '%-6s %-6s %-10s %10s %10s %10s %7s %8s %9s %9s\n' size lines filter ms "cat ms" "wc -l ms" "x cat" "x wc -l" \
  KiB "cat KiB"
for size in "${sizes[@]}"; do
  for kind in mixed runs; do
    if [ $kind = runs ]; then "$gen" "$size" runs > "$work/listing.lst"; else "$gen" "$size" > "$work/listing.lst"; fi
    n=$runs
    if [ "$(stat -c %s "$work/listing.lst")" -lt 1048576 ]; then n=$((runs * 100)); fi
    for filter in entrylist cdlist; do
      figures=$("$measure" --repeat "$n" --input "$work/listing.lst" -- cat -- wc -l -- "$build/$filter/$filter")
      read -r t_cat k_cat t_wc _ t_f k_f <<< "$(echo $figures)"
      printf '%-6s %-6s %-10s %10s %10s %10s %7s %8s %9s %9s\n' "$size" "$kind" "$filter" "$(ms "$t_f")" \
        "$(ms "$t_cat")" "$(ms "$t_wc")" "$(ratio "$t_f" "$t_cat")" "$(ratio "$t_f" "$t_wc")" "$k_f" "$k_cat"
    done
  done
done
echo

echo "== peak resident KiB with $piped piped in"
printf '%-10s %9s\n' command KiB
for row in "cat:cat" "entrylist:$entrylist" "cdlist:$cdlist"; do
  name=${row%%:*} cmd=${row#*:}
  printf '%-10s %9s\n' "$name" "$("$gen" "$piped" | "$measure" -- $cmd | cut -d' ' -f2)"
done
echo

echo "== one line of $long_line bytes: peak resident KiB, and as a factor of the line"
head -c "$long_line" /dev/zero | tr '\0' x > "$work/long.lst"
echo >> "$work/long.lst"
printf '%-10s %9s %7s\n' command KiB "x line"
for row in "cat:cat" "entrylist:$entrylist" "cdlist:$cdlist"; do
  name=${row%%:*} cmd=${row#*:}
  k=$("$measure" --input "$work/long.lst" -- $cmd | cut -d' ' -f2)
  printf '%-10s %9s %7s\n' "$name" "$k" "$(ratio "$((k * 1024))" "$long_line")"
done
rm -f "$work/long.lst"
echo

if [ "$count_size" != none ]; then
  echo "== instructions per input line, whole process, on the $count_size listing (callgrind)"
  if command -v valgrind > /dev/null; then
    "$gen" "$count_size" > "$work/count.lst"
    lines=$(wc -l < "$work/count.lst")
    for filter in entrylist cdlist; do
      total=$(valgrind --tool=callgrind --callgrind-out-file=/dev/null "$build/$filter/$filter" \
                < "$work/count.lst" 2>&1 > /dev/null | sed -n 's/.*Collected : \([0-9]*\).*/\1/p')
      printf '%-10s %6s   (%s instructions, %s lines)\n' "$filter" "$(ratio "$total" "$lines")" "$total" "$lines"
    done
  else
    echo "valgrind is not installed (Debian package valgrind): no count"
  fi
  echo
fi

echo "(make bench-detail: the time of each step of a line)"
