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
