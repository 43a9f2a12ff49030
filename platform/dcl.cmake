# The DCL codec checked against independent implementations of the format
# (Debian's libstorm-dev and libdynamite-dev), and benchmarked against StormLib.
find_library(STORM_LIBRARY storm)
find_library(DYNAMITE_LIBRARY dynamite)
find_path(DYNAMITE_INCLUDE_DIR libdynamite.h)

if(ORVANE_TESTS)
  if(NOT STORM_LIBRARY OR NOT DYNAMITE_LIBRARY OR NOT DYNAMITE_INCLUDE_DIR)
    message(FATAL_ERROR "dcl_tests need StormLib and dynamite (libstorm-dev, libdynamite-dev)")
  endif()
  orvane_test(dcl_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/dcl_interop.cpp
    LINKS platform ${STORM_LIBRARY} ${DYNAMITE_LIBRARY})
  target_include_directories(dcl_tests PRIVATE ${DYNAMITE_INCLUDE_DIR})
endif()

if(ORVANE_BENCHMARKS)
  if(NOT STORM_LIBRARY)
    message(FATAL_ERROR "dcl_bench needs StormLib (libstorm-dev)")
  endif()
  orvane_benchmark(dcl_bench
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench/dcl_bench.cpp
    LINKS platform platform_db ${STORM_LIBRARY})
  # The user database it compresses is the program folder's.
  target_compile_definitions(dcl_bench PRIVATE DCL_BENCH_PROGRAM_DIR="${ORVANE_PROGRAM_DIR}")
  add_dependencies(dcl_bench program_folder)
endif()
