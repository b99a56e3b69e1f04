# Debian's hardening for every target of an ordinary (not sanitizer, not
# fuzz) build: position-independent executables, the stack protector, stack
# clash protection, control-flow protection, the checked variants of the C
# library's string and memory functions (_FORTIFY_SOURCE), read-only
# relocations and immediate binding. A distribution checks the installed
# binaries for exactly these marks (hardening-check).
#
# The flags are those dpkg-buildflags gives with every hardening feature on,
# as a Debian build would pass them; its optimisation and debug flags are
# dropped, the build type decides those. Older dpkg releases know fewer
# features, and a machine without dpkg has none: whatever of the set below is
# missing is added.
function(zorvanta_harden)
  include(CheckPIESupported)
  check_pie_supported(LANGUAGES C CXX)

  set(CPPFLAGS)
  set(CXXFLAGS)
  set(LDFLAGS)
  find_program(DPKG_BUILDFLAGS dpkg-buildflags)
  if(DPKG_BUILDFLAGS)
    foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
      execute_process(
        COMMAND "${CMAKE_COMMAND}" -E env
                "DEB_BUILD_MAINT_OPTIONS=hardening=+all $ENV{DEB_BUILD_MAINT_OPTIONS}"
                "${DPKG_BUILDFLAGS}" --get ${kind}
        WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}"
        OUTPUT_VARIABLE value OUTPUT_STRIP_TRAILING_WHITESPACE
        RESULT_VARIABLE rc)
      if(NOT rc EQUAL 0)
        message(FATAL_ERROR "dpkg-buildflags --get ${kind} failed")
      endif()
      separate_arguments(value UNIX_COMMAND "${value}")
      list(FILTER value EXCLUDE REGEX "^-(O.*|g.*)$")
      set(${kind} ${value})
    endforeach()
  endif()

  # A newer dpkg may ask for more (_FORTIFY_SOURCE=3): its level stands.
  if(NOT CPPFLAGS MATCHES "-D_FORTIFY_SOURCE")
    list(APPEND CPPFLAGS -D_FORTIFY_SOURCE=2)
  endif()
  set(wanted -fstack-protector-strong -fstack-clash-protection -Wformat -Werror=format-security)
  if(CMAKE_SYSTEM_PROCESSOR MATCHES "x86_64|AMD64|i.86")
    list(APPEND wanted -fcf-protection)
  endif()
  foreach(flag ${wanted})
    if(NOT flag IN_LIST CXXFLAGS)
      list(APPEND CXXFLAGS ${flag})
    endif()
  endforeach()
  foreach(flag -Wl,-z,relro -Wl,-z,now)
    if(NOT flag IN_LIST LDFLAGS)
      list(APPEND LDFLAGS ${flag})
    endif()
  endforeach()

  list(JOIN CPPFLAGS " " shown_cpp)
  list(JOIN CXXFLAGS " " shown_cxx)
  list(JOIN LDFLAGS " " shown_ld)
  message(STATUS "Hardening: ${shown_cpp} ${shown_cxx} ${shown_ld}")

  # _FORTIFY_SOURCE needs the optimiser (glibc warns on every file without
  # it): a Debug build goes without.
  list(TRANSFORM CPPFLAGS REPLACE "^(-D_FORTIFY_SOURCE.*)$" "$<$<NOT:$<CONFIG:Debug>>:\\1>")
  add_compile_options(${CPPFLAGS} ${CXXFLAGS})
  add_link_options(${LDFLAGS})
endfunction()
