# Unity builds: each target's sources compile in combined units of VK_UNITY_BATCH_SIZE files.
# A target that does not compile that way opts out with NO_UNITY (library and tests) or
# NO_TEST_UNITY (tests only), or with set_target_properties(<target> PROPERTIES UNITY_BUILD OFF).
option(VK_UNITY_BUILD "Compile the modules in combined units" ON)
set(VK_UNITY_BATCH_SIZE 16 CACHE STRING "Source files per combined unit (0: one unit a target)")
# Test programs compile at -O0 (a third less compile time than -O1; empty: the build type's level).
# The programs whose own code runs the long loops of their checks (the parser's installed corpus,
# the session services the Doctrine corpus check runs, the database suites) compile at
# VK_TEST_OPTIMIZE_RUNTIME in a build without a sanitizer, over a precompiled header of theirs.
set(VK_TEST_OPTIMIZE "-O0" CACHE STRING "Optimisation flag of the test programs")
set(VK_TEST_OPTIMIZE_RUNTIME "-O1" CACHE STRING "Optimisation flag of the test programs of VK_RUNTIME_TEST_TARGETS")
set(VK_RUNTIME_TEST_TARGETS vkProgramParser2 ServicesProjectSession vkDatabase)

# Library code in a Release build: the libraries the export and import runs spend their time in
# (a profile of 1,000- and 3,000-entity exports and a Doctrine folder import, by the linker map:
# each of these holds 0.1 % of the run or more; the others together 0.6 %), with the parts built
# into them, compile at the build type's level; the others at VK_LIBRARY_OPTIMIZE, which takes a
# quarter off their compile time (empty: all at the build type's level).
set(VK_LIBRARY_OPTIMIZE "-O1" CACHE STRING "Optimisation flag of the libraries not in VK_RUNTIME_TARGETS (Release)")
set(VK_RUNTIME_TARGETS vkOrm OrmModel OrmModelClasses DiagramCore DiagramCoreManagers DiagramERD DiagramExtension
    DiagramAreaArranger diagramLogic projectLoader elementTemplates vkDataStructures vkString vkProgramParser2
    vkDatabase vkXmlManipulator vkFileSystem)

# Test programs that mostly wait (for time-outs, servers, child processes) and take little CPU carry
# the label "waiting": scripts/test.sh runs them beside the others, which keep every core.
set(VK_WAITING_TESTS vkDatabase vkRemoteService UpdateChecker OrvaneApplication CrashHandler vkCurlNetworkHelper
    vkParalelExecution vkMessageBroker vkQtNetwork)
# Long test programs with their CPU seconds (the long tests outside vk_tests say theirs where they
# are added): ctest -j starts the costliest first, so in a fresh build folder, which has no timings of
# an earlier run, none of them ends alone after the others.
set(VK_TEST_COSTS ServicesModelObjects 14 diagramLogic 8)

# Targets that compile file by file (none now: files of one target keep their local names
# apart); a module's own CMakeLists.txt can say NO_UNITY / NO_TEST_UNITY instead.
set(VK_NO_UNITY_TARGETS "")

function(vk_unity target)
  if(target IN_LIST VK_NO_UNITY_TARGETS)
    return()
  endif()
  if(VK_UNITY_BUILD)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${VK_UNITY_BATCH_SIZE})
  endif()
endfunction()

# _vk_folder_sources(<out> <excluded file names>...): every .cpp/.h below the current folder,
# except tests/ and subfolders that have a CMakeLists.txt of their own.
function(_vk_folder_sources out)
  file(GLOB_RECURSE _all CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  file(GLOB_RECURSE _nested CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  set(_skip ${CMAKE_CURRENT_SOURCE_DIR}/tests)
  foreach(n ${_nested})
    get_filename_component(_d ${n} DIRECTORY)
    list(APPEND _skip ${_d})
  endforeach()
  set(_sources "")
  foreach(f ${_all})
    set(_keep TRUE)
    foreach(s ${_skip})
      string(FIND "${f}" "${s}/" _pos)
      if(_pos EQUAL 0)
        set(_keep FALSE)
      endif()
    endforeach()
    get_filename_component(_fname ${f} NAME)
    if(_fname IN_LIST ARGN)
      set(_keep FALSE)
    endif()
    if(_keep)
      list(APPEND _sources ${f})
    endif()
  endforeach()
  set(${out} ${_sources} PARENT_SCOPE)
endfunction()

# vk_library(<target> [NO_TESTS] [NO_UNITY] [NO_TEST_UNITY] [LAYER n] [DEPS ...] [TEST_DEPS ...]
#            [SOURCES ...] [EXCLUDE file names...])
#   A static library from every .cpp/.h below the current folder, except tests/
#   and subfolders that have a CMakeLists.txt of their own. Its tests/ folder
#   (if any) becomes <target>_tests, registered with CTest as <target>, unless NO_TESTS
#   (a second target of one folder, whose tests run with the folder's main target).
#   LAYER overrides the layer of the folder (cmake/VkLayers.cmake). PART makes an OBJECT library
#   (vk_part).
function(vk_library name)
  cmake_parse_arguments(A "NO_TESTS;NO_UNITY;NO_TEST_UNITY;PART" "LAYER" "DEPS;TEST_DEPS;SOURCES;EXCLUDE" ${ARGN})
  if(NOT A_SOURCES)
    _vk_folder_sources(A_SOURCES ${A_EXCLUDE})
  endif()
  set(_kind STATIC)
  if(A_PART)
    set(_kind OBJECT)
  endif()
  add_library(${name} ${_kind} ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${A_DEPS})
  vk_set_layer(${name} ${A_LAYER})
  if(VK_LIBRARY_OPTIMIZE AND NOT name IN_LIST VK_RUNTIME_TARGETS)
    target_compile_options(${name} PRIVATE $<$<CONFIG:Release>:${VK_LIBRARY_OPTIMIZE}>)
  endif()
  if(NOT A_NO_UNITY)
    vk_unity(${name})
  endif()
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/tests AND NOT A_NO_TESTS)
    set(_tests_unity "")
    if(A_NO_UNITY OR A_NO_TEST_UNITY)
      set(_tests_unity NO_UNITY)
    endif()
    vk_tests(${name} ${_tests_unity} DEPS ${name} ${A_TEST_DEPS})
  endif()
endfunction()

# vk_part(<target> [NO_UNITY] [LAYER n] [DEPS ...] [SOURCES ...] [EXCLUDE file names...])
#   The files of the current folder (as vk_library takes them) as an OBJECT library: a part of a
#   library of another folder whose code and this folder's call each other. That library names
#   the part in its DEPS and builds its objects in, so each folder has a target of its own while
#   the two stay one library (the include check lets the part's files include the library's).
#   DEPS are what the part's files use; its tests, if any, run with the library's.
function(vk_part name)
  vk_library(${name} PART NO_TESTS ${ARGN})
endfunction()

# vk_test_program(<program> <target> [NO_UNITY] DEPS ... SOURCES ...): a test program of <target>'s
#   test files, compiled and linked as <target>_tests is (a check that runs some suites of <target>
#   builds a program of only their files); CTest does not run it.
function(vk_test_program program name)
  cmake_parse_arguments(A "NO_UNITY" "" "DEPS;SOURCES" ${ARGN})
  add_executable(${program} ${A_SOURCES})
  target_link_libraries(${program} PRIVATE ${A_DEPS} vkTestMain GTest::gtest GTest::gmock)
  if(NOT A_NO_UNITY)
    vk_unity(${program})
  endif()
  # The shared precompiled header of testing/ (same flags: the test programs of one optimisation
  # level compile alike). Over it GCC takes the fixtures of the combined units for header classes
  # and warns about their anonymous namespaces.
  if(VK_SANITIZE STREQUAL "" AND name IN_LIST VK_RUNTIME_TEST_TARGETS)
    if(VK_TEST_OPTIMIZE_RUNTIME)
      target_compile_options(${program} PRIVATE ${VK_TEST_OPTIMIZE_RUNTIME})
    endif()
    target_precompile_headers(${program} REUSE_FROM vkTestPchRuntime)
  else()
    if(VK_TEST_OPTIMIZE)
      target_compile_options(${program} PRIVATE ${VK_TEST_OPTIMIZE})
    endif()
    target_precompile_headers(${program} REUSE_FROM vkTestPch)
  endif()
  target_compile_options(${program} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  target_compile_definitions(${program} PRIVATE
      VK_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests/data"
      VK_SOURCE_DIR="${PROJECT_SOURCE_DIR}" VK_BINARY_DIR="${PROJECT_BINARY_DIR}")
endfunction()

# vk_test_sources_optimize(<files>...): test files of a program that does not come from vk_test_program
#   compile at VK_TEST_OPTIMIZE; the product files the program also builds keep the build type's level.
function(vk_test_sources_optimize)
  if(VK_TEST_OPTIMIZE)
    set_source_files_properties(${ARGN} PROPERTIES COMPILE_OPTIONS "${VK_TEST_OPTIMIZE}")
  endif()
endfunction()

# vk_tests(<target> [NO_UNITY] DEPS ...): <target>_tests from tests/*.cpp with the shared test main.
function(vk_tests name)
  cmake_parse_arguments(A "NO_UNITY" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE _tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(NOT _tests)
    return()
  endif()
  set(_unity "")
  if(A_NO_UNITY)
    set(_unity NO_UNITY)
  endif()
  vk_test_program(${name}_tests ${name} ${_unity} DEPS ${A_DEPS} SOURCES ${_tests})
  add_test(NAME ${name} COMMAND ${name}_tests)
  set_tests_properties(${name} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8"
      WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
      TIMEOUT 600)
  if(name IN_LIST VK_WAITING_TESTS)
    set_tests_properties(${name} PROPERTIES LABELS waiting)
  endif()
  list(FIND VK_TEST_COSTS ${name} _at)
  if(_at GREATER_EQUAL 0)
    math(EXPR _at "${_at} + 1")
    list(GET VK_TEST_COSTS ${_at} _cost)
    set_tests_properties(${name} PROPERTIES COST ${_cost})
  endif()
endfunction()
