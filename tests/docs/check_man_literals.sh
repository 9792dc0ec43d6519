#!/bin/sh
# check_man_literals.sh PAGE [TEXT]: every literal of the manual page PAGE
# (a quoted argument of .B, .BR or .RB whose blanks are unbreakable) that
# the page as text holds stands whole in it, on one line and with its own
# blanks: TEXT, or the page as groff sets it for an 80-column terminal. A
# literal of another system's terms is not in the text at all.
set -u
page=$1
text=$(mktemp)
trap 'rm -f "$text" "$text.flat" "$text.literals"' EXIT
if [ $# -ge 2 ]; then tr -d '\r' < "$2" > "$text"; else groff -man -Tascii -P-cbou "$page" > "$text"; fi
# The text as one line, each run of blanks one blank, its line breaks
# taken back three ways: as a blank, and after a hyphen as nothing, the
# hyphen kept or dropped (a break that groff made inside a word).
{ tr '\n' ' ' < "$text" | tr -s ' '; echo
  sed -e ':a' -e '/-$/{N;s/-\n *//;ba' -e '}' "$text" | tr '\n' ' ' | tr -s ' '; echo
  sed -e ':a' -e '/-$/{N;s/\n *//;ba' -e '}' "$text" | tr '\n' ' ' | tr -s ' '; echo; } > "$text.flat"
grep -E '^\.(B|BR|RB) ' "$page" | grep -o '"[^"]*\\ [^"]*"' | sed 's/^"//; s/"$//; s/\\ / /g; s/\\-/-/g; s/\\&//g' > "$text.literals"
status=0 count=0
while IFS= read -r literal; do
  squeezed=$(printf '%s' "$literal" | tr -s ' ')
  grep -qF -- "$squeezed" "$text.flat" || continue
  count=$((count + 1))
  grep -qF -- "$literal" "$text" || { echo "$page: \"$literal\" is not whole in the text"; status=1; }
done < "$text.literals"
[ $count -gt 0 ] || { echo "no literal of $page is in its text"; status=1; }
[ $status -eq 0 ] && echo "$count literals of $page stand whole"
exit $status
