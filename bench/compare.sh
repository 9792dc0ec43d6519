#!/usr/bin/env bash
# Two builds of the filters timed against each other, whole process, in
# pairs taking turns, on each shape of listing:
#   bench/compare.sh OLD NEW [SIZE...]
# OLD and NEW are build folders (each with entrylist/entrylist and
# cdlist/cdlist), SIZE as generate_listing takes it (default 1M 16M 256M).
# Prints for each size and shape NEW's time over OLD's, the median over
# the pairs: 41 pairs for listings up to 1 MiB, 21 above (PAIRS sets both).
# Runs on one processor (taskset, CPU to choose it, default 1) where it can.
# Environment: SHAPES (default: mixed long-names tab long-descriptions
# random), JOBS for the build of the bench tools.
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -ge 2 ] || { echo "usage: bench/compare.sh OLD NEW [SIZE...]" >&2; exit 2; }
old=$1 new=$2
shift 2
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(1M 16M 256M)
shapes=${SHAPES:-mixed long-names tab long-descriptions random}
for build in "$old" "$new"; do
  for tool in entrylist cdlist; do
    [ -x "$build/$tool/$tool" ] || { echo "compare.sh: $build/$tool/$tool is not built" >&2; exit 2; }
  done
done
cmake --preset bench > /dev/null
cmake --build --preset bench -j "${JOBS:-$(nproc)}" --target generate_listing measure > /dev/null
gen=build/bench/bench/generate_listing
measure=build/bench/bench/measure
pin=()
if command -v taskset > /dev/null && taskset -c "${CPU:-1}" true 2> /dev/null; then pin=(taskset -c "${CPU:-1}"); fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Both builds' programs are timed as copies made alike, side by side: the
# same bytes run several percent faster or slower by how their file was
# written (a linker's output against a copy), which would count as a
# difference of the builds.
for side in old new; do
  for tool in entrylist cdlist; do
    mkdir -p "$work/$side/$tool"
    cp "${!side}/$tool/$tool" "$work/$side/$tool/$tool"
  done
done
old=$work/old new=$work/new
printf '%-6s %-18s %9s %9s\n' size shape entrylist cdlist
for size in "${sizes[@]}"; do
  for shape in $shapes; do
    "$gen" "$size" "$shape" > "$work/listing.lst"
    pairs=${PAIRS:-$([ "$(stat -c %s "$work/listing.lst")" -le 1048576 ] && echo 41 || echo 21)}
    row=$(printf '%-6s %-18s' "$size" "$shape")
    for tool in entrylist cdlist; do
      # A round first that is not counted, so that both programs and the
      # listing are in memory.
      "$measure" --input "$work/listing.lst" -- "$old/$tool/$tool" -- "$new/$tool/$tool" > /dev/null
      ratio=$("${pin[@]}" "$measure" --repeat "$pairs" --input "$work/listing.lst" --ratios \
              -- "$old/$tool/$tool" -- "$new/$tool/$tool")
      row="$row $(printf '%9s' "$ratio")"
    done
    echo "$row"
  done
done
