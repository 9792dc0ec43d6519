#!/usr/bin/env bash
# A mechanism of the reader timed against its simplest alternative:
#   bench/alternative.sh NAME [SIZE...]
# applies bench/alternatives/NAME.patch to a scratch copy of the tree as it
# stands, builds both (the tree's own build/release, and the copy's), checks
# that both give the same tables, standard error and exit status on each
# shape of listing, and times them against each other with bench/compare.sh
# (SIZE as it takes them). A figure above 1 is the alternative's time over
# the mechanism's: the mechanism saves that much. With --check, every patch
# is only checked to apply, as CI does.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = --check ]; then
  for patch in bench/alternatives/*.patch; do
    git apply --check "$patch" || { echo "alternative.sh: $patch no longer applies to the tree"; exit 1; }
  done
  echo "ok: every alternative applies: $(cd bench/alternatives && ls ./*.patch | sed 's|^\./||; s|\.patch$||' | tr '\n' ' ')"
  exit 0
fi
[ $# -ge 1 ] || { echo "usage: bench/alternative.sh NAME [SIZE...] | --check" >&2; exit 2; }
patch=$PWD/bench/alternatives/$1.patch
shift
[ -f "$patch" ] || { echo "alternative.sh: no $patch" >&2; exit 2; }
jobs=${JOBS:-$(nproc)}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
copy=$work/alternative
mkdir "$copy"
git ls-files -z --cached --others --exclude-standard | tar -c --null -T - | tar -x -C "$copy"
(cd "$copy" && git apply "$patch")
for tree in . "$copy"; do
  (cd "$tree" && cmake --preset release > /dev/null && cmake --build --preset release -j "$jobs" > /dev/null)
done
cmake --preset bench > /dev/null
cmake --build --preset bench -j "$jobs" --target generate_listing > /dev/null
for shape in ${SHAPES:-mixed long-names tab long-descriptions random}; do
  build/bench/bench/generate_listing 1M "$shape" > "$work/listing.lst"
  for tool in entrylist cdlist; do
    for build in build/release "$copy/build/release"; do
      status=0
      "$build/$tool/$tool" < "$work/listing.lst" > "$work/out" 2> "$work/err" || status=$?
      { cat "$work/out" "$work/err"; echo "status $status"; } | md5sum
    done | uniq | [ "$(wc -l)" = 1 ] || { echo "alternative.sh: $tool differs with $(basename "$patch") on $shape"; exit 1; }
  done
done
echo "the same tables on every shape; the alternative's time over the mechanism's:"
bench/compare.sh build/release "$copy/build/release" "$@"
