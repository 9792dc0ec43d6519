# The packages: on Unix a Debian package (`make deb`, or `cpack -G DEB` in a
# build folder), on Windows and MS-DOS a zip (`cpack -G ZIP` in build/windows
# or build/dos).
set(LISTING_PACKAGE_MAINTAINER "Listing filters maintainers <listing-filters@example.org>"
    CACHE STRING "Maintainer field of the package")

if(WIN32 OR LISTING_MSDOS)
  # Beside the programs and their pages: the licence and a short README,
  # with the CR LF line ends of Windows and DOS text; on DOS in 8.3 names.
  # The README says what the zip holds: the manual pages only where groff
  # made them.
  if(LISTING_MSDOS AND LISTING_TEXT_PAGES)
    set(ZIP_PAGES "ENTRYLST.TXT and CDLIST.TXT are the manual pages, with a batch file that\nkeeps a table that a failed run cut short from taking the table's place;\nLICENSE.TXT is the licence (MIT).")
  elseif(LISTING_MSDOS)
    set(ZIP_PAGES "LICENSE.TXT is the licence (MIT). This zip holds no manual pages.")
  elseif(LISTING_TEXT_PAGES)
    set(ZIP_PAGES "entrylist.txt and cdlist.txt are the manual pages, with a .cmd file and\nPowerShell lines that keep a table that a failed run cut short from taking\nthe table's place; LICENSE.txt is the licence (MIT).")
  else()
    set(ZIP_PAGES "LICENSE.txt is the licence (MIT). This zip holds no manual pages.")
  endif()
  string(REPLACE "\\n" "\n" ZIP_PAGES "${ZIP_PAGES}")
  configure_file(${CMAKE_CURRENT_LIST_DIR}/README-windows.txt.in ${PROJECT_BINARY_DIR}/README-windows.lf @ONLY)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/README-dos.txt.in ${PROJECT_BINARY_DIR}/README-dos.lf @ONLY)
  set(zip_docs ${PROJECT_SOURCE_DIR}/LICENSE:LICENSE.txt ${PROJECT_BINARY_DIR}/README-windows.lf:README.txt)
  if(LISTING_MSDOS)
    set(zip_docs ${PROJECT_SOURCE_DIR}/LICENSE:LICENSE.TXT ${PROJECT_BINARY_DIR}/README-dos.lf:README.TXT)
  endif()
  foreach(doc ${zip_docs})
    string(REPLACE ":" ";" doc ${doc})
    list(GET doc 0 source)
    list(GET doc 1 name)
    add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/${name}
      COMMAND ${CMAKE_COMMAND} -DIN=${source} -DOUT=${PROJECT_BINARY_DIR}/${name}
              -P ${CMAKE_CURRENT_LIST_DIR}/crlf.cmake
      DEPENDS ${source} ${CMAKE_CURRENT_LIST_DIR}/crlf.cmake)
    list(APPEND windows_docs ${PROJECT_BINARY_DIR}/${name})
  endforeach()
  add_custom_target(windows_docs ALL DEPENDS ${windows_docs})
  install(FILES ${windows_docs} DESTINATION ${LISTING_ZIP_FOLDER})
else()
  # The licence and a short changelog, where Debian's policy puts them; a
  # plain install gets them too, under share/doc. The package is native
  # (its own upstream), so its changelog is changelog.gz.
  set(LISTING_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/listing-filters)
  install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${LISTING_DOC_DIR} RENAME copyright)
  # The changelog's entry for this version is the NEWS of this version, its
  # lines indented as Debian's changelogs have them.
  file(READ ${PROJECT_SOURCE_DIR}/NEWS news)
  string(REGEX MATCH "listing filters ${PROJECT_VERSION}\n=+\n\n([^=]*)" news_version "${news}")
  if(NOT CMAKE_MATCH_1)
    message(FATAL_ERROR "NEWS has no section for ${PROJECT_VERSION}")
  endif()
  string(REGEX REPLACE "\n+listing filters [^\n]*\n?$" "" entries "${CMAKE_MATCH_1}")
  string(STRIP "${entries}" entries)
  string(REPLACE "\n" "\n  " entries "${entries}")
  set(LISTING_NEWS_ENTRIES "  ${entries}")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/NEWS)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog.in ${PROJECT_BINARY_DIR}/changelog @ONLY)
  find_program(GZIP_PROGRAM gzip)
  if(GZIP_PROGRAM)
    add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/changelog.gz
      COMMAND ${GZIP_PROGRAM} -9 -n -c ${PROJECT_BINARY_DIR}/changelog > ${PROJECT_BINARY_DIR}/changelog.gz
      DEPENDS ${PROJECT_BINARY_DIR}/changelog
      COMMENT "Compressing changelog")
    add_custom_target(changelog_gz ALL DEPENDS ${PROJECT_BINARY_DIR}/changelog.gz)
    install(FILES ${PROJECT_BINARY_DIR}/changelog.gz DESTINATION ${LISTING_DOC_DIR})
  endif()
endif()

set(CPACK_PACKAGE_NAME listing-filters)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Listing filters")
set(CPACK_PACKAGE_CONTACT ${LISTING_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "filters that turn a symbol listing into compact symbol tables")
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "entrylist writes the segment, location and name of every procedure or"
  "class that a symbol listing marks as a global entry; cdlist numbers the"
  "public, resource and lmem segments and writes a record for every"
  "procedure and variable in them. Both read DOS text listings as they are.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${LISTING_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Works out the library dependencies of programs that are not static.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
if(LISTING_MSDOS)
  # LISTF100.ZIP for version 1.0.0, its files in the folder LISTFILT: every
  # name in it, and its own, is one that DOS can hold.
  string(REPLACE "." "" version_digits ${PROJECT_VERSION})
  set(CPACK_PACKAGE_FILE_NAME LISTF${version_digits})
  string(LENGTH ${CPACK_PACKAGE_FILE_NAME} length)
  if(length GREATER 8)
    message(FATAL_ERROR "the DOS zip's name, ${CPACK_PACKAGE_FILE_NAME}, is longer than DOS's eight characters")
  endif()
  set(CPACK_ARCHIVE_FILE_EXTENSION .ZIP)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
elseif(WIN32)
  # listing-filters-VERSION-win64.zip, its files in a folder of that name.
  set(CPACK_GENERATOR ZIP)
else()
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_GENERATOR DEB)
endif()
# Every timestamp in a package, of its files and of the archives in it, is
# SOURCE_DATE_EPOCH's, as Debian's reproducible builds ask, so that two
# builds of one source give the same bytes; where it is not set, the last
# commit's date. A zip keeps local times: they are UTC's, in any time zone.
# cpack reads this file when it packs.
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/package-date.cmake)
file(CONFIGURE OUTPUT ${CPACK_PROJECT_CONFIG_FILE} CONTENT [[
set(ENV{TZ} UTC0)
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  execute_process(COMMAND git -C "@PROJECT_SOURCE_DIR@" log -1 --format=%ct
                  OUTPUT_VARIABLE date OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
  if(NOT failed AND date)
    set(ENV{SOURCE_DATE_EPOCH} ${date})
  endif()
endif()
]] @ONLY)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/package-modes.cmake)
include(CPack)
