#!/bin/sh
# check_walk.sh ROOT: every step of the way of one line in doc/layout.md,
# "`FILE:LINE` `NAME`", names a line of the tree that holds NAME (the last
# part of a qualified name), so that the walk cannot go stale.
root=$1
cd "$root" || exit 2
status=0 steps=0
grep -o '`[a-z0-9_/]*\.[a-z]*:[0-9]*` `[A-Za-z_:]*`' doc/layout.md | tr -d '`' > "${TMPDIR:-/tmp}/walk.$$"
while read -r place name; do
  file=${place%:*} line=${place##*:}
  steps=$((steps + 1))
  text=$(sed -n "${line}p" "$file" 2> /dev/null)
  case $text in
    *"${name##*::}"*) ;;
    *) echo "doc/layout.md: $place does not hold $name: $text"; status=1;;
  esac
done < "${TMPDIR:-/tmp}/walk.$$"
rm -f "${TMPDIR:-/tmp}/walk.$$"
# Every place named, with a name or without, is a line of its file.
for place in $(grep -o '`[a-z0-9_/]*\.[a-z]*:[0-9]*`' doc/layout.md | tr -d '`'); do
  file=${place%:*} line=${place##*:}
  [ -f "$file" ] && [ "$(wc -l < "$file")" -ge "$line" ] || { echo "doc/layout.md: $place is no line of the tree"; status=1; }
done
[ "$steps" -gt 10 ] || { echo "doc/layout.md: the walk has $steps steps"; status=1; }
[ $status -eq 0 ] && echo "the $steps steps of the walk in doc/layout.md name lines that hold them"
exit $status
