#!/usr/bin/env bash
# Throughput, memory and start-up of the filters on this machine.
#   bench/run.sh [SIZE]     SIZE of the generated listing, default 256M
# RUNS (default 5) runs of each command; the median is reported.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${BUILD_DIR:-build-bench}
size=${1:-256M}
runs=${RUNS:-5}

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DLISTING_BUILD_BENCH=ON -DLISTING_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" >/dev/null

gen=$build/bench/generate_listing
measure=$build/bench/measure
entrylist=$build/entrylist/entrylist
cdlist=$build/cdlist/cdlist
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "machine: $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), $(nproc) cores, $(uname -sr)"
echo "compiler: $(${CXX:-c++} --version | head -1)"
echo

"$gen" "$size" > "$work/listing.lst"
bytes=$(stat -c %s "$work/listing.lst")

seconds() { "$measure" --repeat "$runs" --input "$1" -- "${@:2}" | cut -d' ' -f1; }
mbps() { awk -v b="$bytes" -v t="$1" 'BEGIN { printf "%.0f", b / t / 1e6 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

echo "== throughput: $size listing from a file, output to /dev/null, median of $runs runs"
t_wc=$(seconds "$work/listing.lst" wc -l)
t_cat=$(seconds "$work/listing.lst" cat)
t_entry=$(seconds "$work/listing.lst" "$entrylist")
t_cd=$(seconds "$work/listing.lst" "$cdlist")
t_naive_entry=$(seconds "$work/listing.lst" "$build/bench/naive_entrylist")
t_naive_cd=$(seconds "$work/listing.lst" "$build/bench/naive_cdlist")
printf '%-18s %9s %9s %12s\n' command seconds MB/s "x wc -l"
for row in "cat:$t_cat" "wc -l:$t_wc" "entrylist:$t_entry" "cdlist:$t_cd" \
           "naive entrylist:$t_naive_entry" "naive cdlist:$t_naive_cd"; do
  name=${row%%:*} t=${row##*:}
  printf '%-18s %9.3f %9s %12s\n' "$name" "$t" "$(mbps "$t")" "$(ratio "$t" "$t_wc")"
done
echo "entrylist is $(ratio "$t_naive_entry" "$t_entry")x faster than the naive C form"
echo "cdlist is $(ratio "$t_naive_cd" "$t_cd")x faster than the naive C form"
echo

echo "== peak resident memory (KiB)"
"$gen" 1M > "$work/1m.lst"
rss() { cut -d' ' -f2; }
printf '%-10s %10s %12s\n' command "1 MiB file" "1 GiB piped"
for row in "cat:cat" "entrylist:$entrylist" "cdlist:$cdlist"; do
  name=${row%%:*} cmd=${row#*:}
  small=$("$measure" --input "$work/1m.lst" -- $cmd | rss)
  large=$("$gen" 1G | "$measure" -- $cmd | rss)
  printf '%-10s %10s %12s\n' "$name" "$small" "$large"
done
echo

echo "== start-up: whole-process time on a 20 KB listing, median of 500 runs"
"$gen" 20K > "$work/20k.lst"
s_cat=$("$measure" --repeat 500 --input "$work/20k.lst" -- cat | cut -d' ' -f1)
printf '%-10s %10s %8s\n' command ms "x cat"
printf '%-10s %10.3f %8s\n' cat "$(awk -v s="$s_cat" 'BEGIN { print s * 1000 }')" 1.00
for row in "entrylist:$entrylist" "cdlist:$cdlist"; do
  name=${row%%:*} cmd=${row#*:}
  s=$("$measure" --repeat 500 --input "$work/20k.lst" -- $cmd | cut -d' ' -f1)
  printf '%-10s %10.3f %8s\n' "$name" "$(awk -v s="$s" 'BEGIN { print s * 1000 }')" "$(ratio "$s" "$s_cat")"
done
echo

if [ -x "$build/bench/per_line_bench" ]; then
  echo "== per-line path (ns per line over generated lines)"
  "$build/bench/per_line_bench" --benchmark_min_time=0.2 2>/dev/null |
    awk '/ns\/line=/ { for (i = 1; i <= NF; ++i) if ($i ~ /^ns\/line=/) { sub("ns/line=", "", $i); printf "%-40s %8s\n", $1, $i } }'
fi
