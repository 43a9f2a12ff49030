# Common settings of every target of the system.
#
# Narrow string literals are compiled to Windows-1252, the system's text encoding,
# so "número" in a UTF-8 source file is the 6-byte text the system handles.
# GCC 12 at -O3 reports -Wrestrict on plain std::string assignments (a
# known false positive of that release), which would bury real warnings.
set(ORVANE_WARNINGS -Wall -Wextra -Wno-unused-parameter
    $<$<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_LESS:$<CXX_COMPILER_VERSION>,13>>:-Wno-restrict>)
set(ORVANE_CHARSET -finput-charset=UTF-8 -fexec-charset=WINDOWS-1252)

function(orvane_settings target)
  target_compile_options(${target} PRIVATE ${ORVANE_WARNINGS} ${ORVANE_CHARSET})
  # The test build stays warning-free: a new warning fails it.
  if(ORVANE_TESTS OR ORVANE_SANITIZE)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(ORVANE_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()

# orvane_library(name SHARED|STATIC [WINDOWS] SOURCES ... LINKS ... PRIVATE_LINKS ...)
# A library is window-free (no Qt at all, checked by the layer test) unless it
# says WINDOWS.
function(orvane_library name kind)
  cmake_parse_arguments(A "WINDOWS" "" "SOURCES;LINKS;PRIVATE_LINKS" ${ARGN})
  add_library(${name} ${kind} ${A_SOURCES})
  set_property(GLOBAL APPEND PROPERTY ORVANE_LIBRARIES ${name})
  if(A_WINDOWS)
    set_property(GLOBAL APPEND PROPERTY ORVANE_WINDOW_LIBRARIES ${name})
  endif()
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include)
  target_link_libraries(${name} PUBLIC ${A_LINKS} PRIVATE ${A_PRIVATE_LINKS})
  orvane_settings(${name})
  if(kind STREQUAL "SHARED")
    # Every symbol must come from the library's own links, so using a layer
    # it does not link fails here rather than in some program.
    target_link_options(${name} PRIVATE -Wl,--no-undefined)
    set_target_properties(${name} PROPERTIES
      LIBRARY_OUTPUT_DIRECTORY ${ORVANE_LIBRARY_DIR}
      BUILD_RPATH "$ORIGIN")
  endif()
endfunction()

# orvane_test(name SOURCES ... LINKS ...): one GoogleTest program run under CTest.
function(orvane_test name)
  if(NOT ORVANE_TESTS)
    return()
  endif()
  cmake_parse_arguments(A "" "" "SOURCES;LINKS" ${ARGN})
  # The environment a test sees is set by the program itself: CTest's
  # ENVIRONMENT property would keep only the first of several variables here.
  add_executable(${name} ${A_SOURCES} ${CMAKE_SOURCE_DIR}/platform/testing/environment.cpp)
  target_compile_definitions(${name} PRIVATE
    ORVANE_TEST_SOURCE_DIR="${CMAKE_SOURCE_DIR}" ORVANE_TEST_PROGRAM_DIR="${ORVANE_PROGRAM_DIR}")
  target_link_libraries(${name} PRIVATE ${A_LINKS} GTest::gtest GTest::gtest_main)
  orvane_settings(${name})
  set_target_properties(${name} PROPERTIES BUILD_RPATH ${ORVANE_LIBRARY_DIR}
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  set_property(GLOBAL APPEND PROPERTY ORVANE_TEST_PROGRAMS ${name})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()

# orvane_benchmark(name SOURCES ... LINKS ...): a Google Benchmark program (release build).
function(orvane_benchmark name)
  if(NOT ORVANE_BENCHMARKS)
    return()
  endif()
  cmake_parse_arguments(A "" "" "SOURCES;LINKS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_LINKS} benchmark::benchmark benchmark::benchmark_main)
  # paired.h: the alternating ours/anchor timing every benchmark shares.
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/platform/bench)
  orvane_settings(${name})
  set_target_properties(${name} PROPERTIES BUILD_RPATH ${ORVANE_LIBRARY_DIR}
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endfunction()

# orvane_program_links(program LINKS ...): the program is linked with the
# object files of every project library it reaches through LINKS (shared or
# static, each compiled once, for its library), and with the outside libraries
# those reach, so it maps no shared object of the project at its start. Every
# object file is linked whole: a registration done by a static initialiser is
# never dropped the way an unreferenced archive member would be. Resolved once
# the whole tree is configured (orvane_finish_targets).
function(orvane_program_links program)
  cmake_parse_arguments(A "" "" "LINKS" ${ARGN})
  set_property(TARGET ${program} APPEND PROPERTY ORVANE_PROGRAM_LINKS ${A_LINKS})
  set_property(GLOBAL APPEND PROPERTY ORVANE_WHOLE_PROGRAMS ${program})
endfunction()

function(orvane_resolve_program_links program)
  get_target_property(links ${program} ORVANE_PROGRAM_LINKS)
  set(all ${links})
  foreach(l ${links})
    orvane_link_closure(${l} closure)
    list(APPEND all ${closure})
  endforeach()
  list(REMOVE_DUPLICATES all)
  foreach(d ${all})
    if(TARGET ${d})
      get_target_property(alias ${d} ALIASED_TARGET)
      if(alias)
        set(d ${alias})
      endif()
      get_target_property(imported ${d} IMPORTED)
      get_target_property(type ${d} TYPE)
      if(NOT imported)
        if(type MATCHES "^(STATIC|SHARED|OBJECT)_LIBRARY$")
          target_sources(${program} PRIVATE $<TARGET_OBJECTS:${d}>)
          add_dependencies(${program} ${d})
        endif()
        # The library's headers and definitions, as linking it would give them.
        target_include_directories(${program} PRIVATE $<TARGET_PROPERTY:${d},INTERFACE_INCLUDE_DIRECTORIES>)
        target_compile_definitions(${program} PRIVATE $<TARGET_PROPERTY:${d},INTERFACE_COMPILE_DEFINITIONS>)
        continue()
      endif()
    endif()
    target_link_libraries(${program} PRIVATE ${d})
  endforeach()
endfunction()

# orvane_link_closure(target out): every target and library that target links,
# directly or through others (private links of static libraries included).
function(orvane_link_closure target out)
  set(seen "")
  set(todo ${target})
  while(todo)
    list(POP_FRONT todo t)
    if(NOT TARGET ${t})
      continue()
    endif()
    get_target_property(imported ${t} IMPORTED)
    set(deps "")
    if(NOT imported)
      get_target_property(l ${t} LINK_LIBRARIES)
      if(l)
        list(APPEND deps ${l})
      endif()
    endif()
    get_target_property(il ${t} INTERFACE_LINK_LIBRARIES)
    if(il)
      list(APPEND deps ${il})
    endif()
    foreach(d ${deps})
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" d "${d}")
      if(d MATCHES "^\\$<" OR d MATCHES "^-")
        continue()
      endif()
      if(TARGET ${d})
        get_target_property(alias ${d} ALIASED_TARGET)
        if(alias)
          set(d ${alias})
        endif()
      endif()
      if(NOT d IN_LIST seen AND NOT d STREQUAL target)
        list(APPEND seen ${d})
        list(APPEND todo ${d})
      endif()
    endforeach()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# Run once the whole tree is configured (cmake_language DEFER from the top
# list file): programs linked whole get their object files, test programs
# that reach the Qt edge get one QApplication (and
# those reaching the forms layer the check of their modal answers), and
# the layer check receives every library's closure, sources and headers.
function(orvane_finish_targets)
  get_property(programs GLOBAL PROPERTY ORVANE_WHOLE_PROGRAMS)
  foreach(p ${programs})
    orvane_resolve_program_links(${p})
  endforeach()

  get_property(tests GLOBAL PROPERTY ORVANE_TEST_PROGRAMS)
  foreach(t ${tests})
    orvane_link_closure(${t} closure)
    if("platform_qt" IN_LIST closure)
      target_sources(${t} PRIVATE ${CMAKE_SOURCE_DIR}/platform/testing/qt_application.cpp)
    endif()
    if("platform_forms" IN_LIST closure)
      target_sources(${t} PRIVATE ${CMAKE_SOURCE_DIR}/platform/testing/forms_guard.cpp)
    endif()
  endforeach()

  get_property(libs GLOBAL PROPERTY ORVANE_LIBRARIES)
  get_property(windowLibs GLOBAL PROPERTY ORVANE_WINDOW_LIBRARIES)
  set(report "# Generated at configure time for tools/check_layers.py.\n")
  string(APPEND report "window-libraries ${windowLibs}\n")
  foreach(t ${libs})
    orvane_link_closure(${t} closure)
    get_target_property(srcDir ${t} SOURCE_DIR)
    get_target_property(sources ${t} SOURCES)
    get_target_property(includes ${t} INCLUDE_DIRECTORIES)
    set(kind window-free)
    if(t IN_LIST windowLibs)
      set(kind windows)
    endif()
    string(APPEND report "target ${t} ${kind}\n")
    foreach(d ${closure})
      string(APPEND report "link ${d}\n")
    endforeach()
    foreach(s ${sources})
      if(NOT IS_ABSOLUTE ${s})
        set(s ${srcDir}/${s})
      endif()
      string(APPEND report "source ${s}\n")
    endforeach()
    foreach(i ${includes})
      if(NOT i MATCHES "^\\$<" AND i MATCHES "^${CMAKE_SOURCE_DIR}/")
        string(APPEND report "include ${i}\n")
      endif()
    endforeach()
  endforeach()
  file(WRITE ${CMAKE_BINARY_DIR}/layers.txt "${report}")
endfunction()
