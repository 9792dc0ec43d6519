#!/bin/sh
# check_man_examples.sh PAGE PROGRAM LISTING TABLE: runs each example of the
# manual page that is marked as one that runs (the .nf block after the
# comment "An example that runs") in a folder of its own, with PROGRAM
# first on the PATH and LISTING as program.lst, and checks that it makes
# the one table file TABLE holds; and that when the run fails (the listing
# is a folder), it fails and leaves no table, nor any other file.
set -u
page=$1 program=$2 listing=$3 table=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
ln -s "$program" "$work/bin/$(basename "$program")"
PATH=$work/bin:$PATH
export PATH

# The examples, one file each, with the roff escapes they use undone, and
# the <TAB> that shows a Makefile's tab made one.
awk -v dir="$work" '
  inside && /^\.fi/ { inside = 0; close(file) }
  inside { line = $0; gsub(/\\&/, "", line); gsub(/\\e/, "\\", line); gsub(/\\-/, "-", line); sub(/^<TAB>/, "\t", line); print line > file }
  armed && /^\.nf/ { armed = 0; inside = 1; file = sprintf("%s/example%d", dir, ++n) }
  /^\.\\" An example that runs/ { armed = 1 }
' "$page"

status=0 count=0
for example in "$work"/example*; do
  [ -e "$example" ] || break
  count=$((count + 1))
  run=$work/run$count
  mkdir "$run"
  cp "$listing" "$run/program.lst"
  if grep -q DELETE_ON_ERROR "$example"; then
    cp "$example" "$run/Makefile"
    (cd "$run" && make -s) || { echo "$example failed:"; cat "$example"; status=1; continue; }
  else
    (cd "$run" && sh -e "$example") || { echo "$example failed:"; cat "$example"; status=1; continue; }
  fi
  made=$(cd "$run" && ls | grep -v -e '^program\.lst$' -e '^Makefile$')
  if [ "$(echo "$made" | wc -l)" -ne 1 ] || ! cmp -s "$run/$made" "$table"; then
    echo "$example made \"$made\", not the table in $table:"; cat "$example"; status=1; continue
  fi
  # A run that fails (the listing is a folder): the example fails, and no
  # table nor any other file stays.
  rm -f "$run/$made" "$run/program.lst" && mkdir "$run/program.lst"
  if [ -f "$run/Makefile" ]; then
    if (cd "$run" && make -s 2>/dev/null); then echo "$example: a failed run passed"; status=1; fi
  else
    (cd "$run" && sh -e "$example" 2>/dev/null)
  fi
  left=$(cd "$run" && ls | grep -v -e '^program\.lst$' -e '^Makefile$')
  [ -z "$left" ] || { echo "$example: a failed run left $left"; status=1; }
done
[ $count -gt 0 ] || { echo "no example in $page"; status=1; }
[ $status -eq 0 ] && echo "$count examples of $page ran"
exit $status
