# Included by cpack (CPACK_PROJECT_CONFIG_FILE) before it makes the Debian
# package: the package's dependencies, from dpkg-shlibdeps over every ELF file
# of the program folder, our two libraries found in that folder.
# CPack's own scan (CPACK_DEBIAN_PACKAGE_SHLIBDEPS) finds the same list but
# also writes ldconfig into postinst and postrm for any library below
# /usr/lib, and ours are private: they stay in /usr/lib/zorvanta, out of the
# linker's cache, found through the programs' $ORIGIN rpath.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()

set(_progdir "${CPACK_ZORVANTA_PROGDIR}")
set(_elf_files)
file(GLOB_RECURSE _candidates LIST_DIRECTORIES false "${_progdir}/*")
foreach(f IN LISTS _candidates)
  if(NOT IS_SYMLINK "${f}")
    file(READ "${f}" _magic LIMIT 4 HEX)
    if(_magic STREQUAL "7f454c46")
      list(APPEND _elf_files "${f}")
    endif()
  endif()
endforeach()
if(NOT _elf_files)
  message(FATAL_ERROR "no programs in ${_progdir}: build before packaging")
endif()

# dpkg-shlibdeps wants a source package around it; an empty control will do.
set(_work "${CPACK_PACKAGE_DIRECTORY}/_CPack_Packages/shlibdeps")
file(REMOVE_RECURSE "${_work}")
file(WRITE "${_work}/debian/control" "")
execute_process(
  COMMAND dpkg-shlibdeps -O "-l${_progdir}" ${_elf_files}
  WORKING_DIRECTORY "${_work}"
  OUTPUT_VARIABLE _out ERROR_VARIABLE _err RESULT_VARIABLE _rc)
file(REMOVE_RECURSE "${_work}")
if(NOT _rc EQUAL 0 OR NOT _out MATCHES "shlibs:Depends=([^\n]+)")
  message(FATAL_ERROR "dpkg-shlibdeps failed:\n${_err}")
endif()
# SQLite is loaded by name (libsqlite3.so.0) when the reference tables are
# first read, so no program names it and dpkg-shlibdeps cannot see it. Read
# only databases opened with SQLITE_OPEN_NOFOLLOW need 3.31.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${CMAKE_MATCH_1}, libsqlite3-0 (>= 3.31.0)")
message(STATUS "Depends: ${CPACK_DEBIAN_PACKAGE_DEPENDS}")
