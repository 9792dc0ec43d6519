#!/bin/sh
# check_man_pages.sh GROFF PAGE...: fails if groff warns about any page.
groff=$1
shift
status=0
for page in "$@"; do
  warnings=$("$groff" -man -ww -z "$page" 2>&1) || status=1
  if [ -n "$warnings" ]; then
    printf '%s:\n%s\n' "$page" "$warnings"
    status=1
  fi
done
[ $status -eq 0 ] && echo "$# pages, no warnings"
exit $status
