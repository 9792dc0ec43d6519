#!/bin/sh
# check_no_requests.sh TEXT...: fails if a page as formatted shows a
# formatter's request as text (".PP" run into a sentence, a request that a
# missing line end left inside a line).
status=0
for text in "$@"; do
  if grep -n -E '\.(PP|TP|RS|RE|SH|SS|IP|LP|BR|BI|IR|RB|nf|fi|br|sp|if|nh|ad)([^A-Za-z]|$)|(^|[^A-Za-z0-9])\.[BI]( |$)' \
       "$text"; then
    echo "$text: a formatter's request shows through"
    status=1
  fi
done
exit $status
