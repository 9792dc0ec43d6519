# cmake -DIN=FILE -DOUT=FILE [-DHEAD=FILE] -P crlf.cmake: OUT is IN, behind
# HEAD if given, with CR LF line ends, for the Windows and DOS zips.
file(READ ${IN} text)
if(HEAD)
  file(READ ${HEAD} head)
  string(PREPEND text "${head}")
endif()
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE ${OUT} "${text}")
