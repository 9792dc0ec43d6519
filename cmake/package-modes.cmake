# Run by cpack once it has staged what it packs (CPACK_PRE_BUILD_SCRIPTS):
# every folder of the package is 0755, whatever the umask of the build that
# made it. The files have their modes from the install rules already:
# programs 0755, everything else 0644.
file(GLOB_RECURSE folders LIST_DIRECTORIES true "${CPACK_TEMPORARY_DIRECTORY}/*")
foreach(folder "${CPACK_TEMPORARY_DIRECTORY}" ${folders})
  if(IS_DIRECTORY "${folder}")
    file(CHMOD "${folder}" DIRECTORY_PERMISSIONS
         OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  endif()
endforeach()
