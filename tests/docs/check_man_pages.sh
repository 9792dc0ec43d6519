#!/bin/sh
# check_man_pages.sh GROFF PAGE...: fails if groff warns about any page, or
# if a page as formatted shows a request as text (check_no_requests.sh).
groff=$1
shift
status=0
for page in "$@"; do
  warnings=$("$groff" -man -ww -z "$page" 2>&1) || status=1
  if [ -n "$warnings" ]; then
    printf '%s:\n%s\n' "$page" "$warnings"
    status=1
  fi
  formatted=$(mktemp)
  "$groff" -man -Tascii -P-cbou "$page" > "$formatted" 2> /dev/null
  sh "$(dirname "$0")/check_no_requests.sh" "$formatted" || { echo "($page)"; status=1; }
  rm -f "$formatted"
done
[ $status -eq 0 ] && echo "$# pages, no warnings"
exit $status
