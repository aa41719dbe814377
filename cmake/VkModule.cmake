# vk_library(<target> [NO_TESTS] [DEPS ...] [TEST_DEPS ...] [SOURCES ...] [EXCLUDE file names...])
#   A static library from every .cpp/.h below the current folder, except tests/
#   and subfolders that have a CMakeLists.txt of their own. Its tests/ folder
#   (if any) becomes <target>_tests, registered with CTest as <target>, unless NO_TESTS
#   (a second target of one folder, whose tests run with the folder's main target).
function(vk_library name)
  cmake_parse_arguments(A "NO_TESTS" "" "DEPS;TEST_DEPS;SOURCES;EXCLUDE" ${ARGN})
  if(NOT A_SOURCES)
    file(GLOB_RECURSE _all CONFIGURE_DEPENDS
         ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    file(GLOB_RECURSE _nested CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
    set(_skip ${CMAKE_CURRENT_SOURCE_DIR}/tests)
    foreach(n ${_nested})
      get_filename_component(_d ${n} DIRECTORY)
      list(APPEND _skip ${_d})
    endforeach()
    set(A_SOURCES "")
    foreach(f ${_all})
      set(_keep TRUE)
      foreach(s ${_skip})
        string(FIND "${f}" "${s}/" _pos)
        if(_pos EQUAL 0)
          set(_keep FALSE)
        endif()
      endforeach()
      get_filename_component(_fname ${f} NAME)
      if(_fname IN_LIST A_EXCLUDE)
        set(_keep FALSE)
      endif()
      if(_keep)
        list(APPEND A_SOURCES ${f})
      endif()
    endforeach()
  endif()
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${A_DEPS})
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/tests AND NOT A_NO_TESTS)
    vk_tests(${name} DEPS ${name} ${A_TEST_DEPS})
  endif()
endfunction()

# vk_tests(<target> DEPS ...): <target>_tests from tests/*.cpp with the shared test main.
function(vk_tests name)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE _tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(NOT _tests)
    return()
  endif()
  add_executable(${name}_tests ${_tests})
  target_link_libraries(${name}_tests PRIVATE ${A_DEPS} vkTestMain GTest::gtest GTest::gmock)
  target_compile_definitions(${name}_tests PRIVATE
      VK_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests/data"
      VK_SOURCE_DIR="${PROJECT_SOURCE_DIR}" VK_BINARY_DIR="${PROJECT_BINARY_DIR}")
  add_test(NAME ${name} COMMAND ${name}_tests)
  set_tests_properties(${name} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8"
      WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
      TIMEOUT 600)
endfunction()
