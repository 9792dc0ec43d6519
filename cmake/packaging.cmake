# The Debian package: `cpack -G DEB` in the build directory.
set(LISTING_PACKAGE_MAINTAINER "Listing filters maintainers <listing-filters@example.org>"
    CACHE STRING "Maintainer field of the package")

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
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
include(CPack)
