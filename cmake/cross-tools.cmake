# listing_need_tool(VARIABLE PROGRAM PACKAGE [WARN]): VARIABLE is the full
# path of PROGRAM (a list of names: the first found). Where it is missing,
# the first message names the Debian package that brings it: an error, or
# with WARN a warning (a tool that only the tests need). Included by the
# toolchain files.
function(listing_need_tool variable program package)
  find_program(${variable} NAMES ${program} PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
  if(NOT ${variable})
    list(GET program 0 program)
    string(CONCAT text "${program} is not installed: Debian's package ${package} brings it"
           " (apt-get install ${package})")
    if(ARGV3 STREQUAL WARN)
      message(WARNING "${text}; the tests cannot run without it")
    else()
      message(FATAL_ERROR "${text}")
    endif()
  endif()
endfunction()
