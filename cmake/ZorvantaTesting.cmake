find_package(GTest REQUIRED)
find_package(Threads REQUIRED)

set(ZORVANTA_TEST_BINDIR "${CMAKE_BINARY_DIR}/tests")
set(ZORVANTA_SHARED_DATA "${CMAKE_SOURCE_DIR}/../shared/data" CACHE PATH
    "Public data used by tests and benchmarks (not committed)")

# zorvanta_add_test(name SOURCES ... LIBS ...)
# One GoogleTest executable per module; every test runs offscreen and knows
# where the program folder and the shared data lie.
function(zorvanta_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${ZORVANTA_TEST_BINDIR}"
                                           BUILD_RPATH "${ZORVANTA_PROGDIR}")
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main Threads::Threads)
  target_compile_definitions(${name} PRIVATE
    ZORVANTA_PROGDIR="${ZORVANTA_PROGDIR}/"
    ZORVANTA_SHARED_DATA="${ZORVANTA_SHARED_DATA}"
    ZORVANTA_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# In a sanitizer build every test runs with the sanitizers' options: stop at
# the first finding with a full stack, and the leak check's suppressions for
# libraries outside this repository. ctest reads them before any test starts.
function(zorvanta_sanitizer_environment)
  set(env "${CMAKE_BINARY_DIR}/sanitizer_environment.cmake")
  file(WRITE "${env}"
    "set(ENV{ASAN_OPTIONS} \"detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1\")\n"
    "set(ENV{UBSAN_OPTIONS} \"print_stacktrace=1:halt_on_error=1\")\n"
    "set(ENV{LSAN_OPTIONS} \"suppressions=${CMAKE_SOURCE_DIR}/cmake/lsan.supp:print_suppressions=0\")\n")
  set_property(DIRECTORY "${CMAKE_SOURCE_DIR}" APPEND PROPERTY TEST_INCLUDE_FILES "${env}")
endfunction()
