#!/bin/sh
# check_man_examples.sh PAGE PROGRAM LISTING TABLE: runs each example of the
# manual page (the text between .EX and .EE) in a folder of its own, with
# PROGRAM first on the PATH and LISTING as program.lst, and checks that it
# makes the one table file TABLE holds. A Makefile example must also leave
# no table when the run fails.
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
  /^\.EE/ { inside = 0; close(file) }
  inside { line = $0; gsub(/\\&/, "", line); gsub(/\\e/, "\\", line); sub(/^<TAB>/, "\t", line); print line > file }
  /^\.EX/ { inside = 1; file = sprintf("%s/example%d", dir, ++n) }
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
  if [ -f "$run/Makefile" ]; then
    # A run that fails (the listing is a folder): make fails, and no table stays.
    rm -f "$run/$made" "$run/program.lst" && mkdir "$run/program.lst"
    if (cd "$run" && make -s 2>/dev/null); then echo "$example: a failed run passed"; status=1; fi
    [ -e "$run/$made" ] && { echo "$example: a failed run left $made"; status=1; }
  fi
done
[ $count -gt 0 ] || { echo "no example in $page"; status=1; }
[ $status -eq 0 ] && echo "$count examples of $page ran"
exit $status
