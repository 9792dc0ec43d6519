# cmake -DIN=FILE -DOUT=FILE -P crlf.cmake: OUT is IN with CR LF line ends,
# for the Windows and DOS zips.
file(READ ${IN} text)
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE ${OUT} "${text}")
