# Runs tools/modelGenerator on the one schema description. The generator names its output at
# configure time, so every generated file is an OUTPUT of one custom command; it rewrites only
# files whose content changed, so editing one table recompiles little.
#
#   vk_generate_model(<sources-var> [OUTPUT_DIR <dir>])
#
# Sets <sources-var> to the generated sources (.cpp) and <sources-var>_HEADERS to the headers;
# the caller adds them to its target explicitly (vk_library globs the source tree only) and
# puts ${VK_MODEL_GENERATED_DIR} on its include path. Call it in the folder of that target.
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(VK_MODEL_GENERATOR_DIR ${PROJECT_SOURCE_DIR}/tools/modelGenerator)
set(VK_MODEL_SCHEMA ${VK_MODEL_GENERATOR_DIR}/schema.yaml)

function(vk_generate_model out_var)
  cmake_parse_arguments(ARG "" "OUTPUT_DIR" "" ${ARGN})
  if(NOT ARG_OUTPUT_DIR)
    set(ARG_OUTPUT_DIR ${PROJECT_BINARY_DIR}/generated)
  endif()
  set(VK_MODEL_GENERATED_DIR ${ARG_OUTPUT_DIR} PARENT_SCOPE)

  set(_generator ${VK_MODEL_GENERATOR_DIR}/modelGenerator.py)
  set(_generator_parts ${VK_MODEL_GENERATOR_DIR}/modelObjects.py)
  file(GLOB _templates CONFIGURE_DEPENDS ${VK_MODEL_GENERATOR_DIR}/templates/*.in)
  list(SORT _templates)
  # The file list changes with the tables: configure again when the description changes.
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${VK_MODEL_SCHEMA} ${_generator}
               ${_generator_parts})

  execute_process(
    COMMAND ${Python3_EXECUTABLE} ${_generator} ${VK_MODEL_SCHEMA} ${ARG_OUTPUT_DIR} --list
    OUTPUT_VARIABLE _listed ERROR_VARIABLE _error RESULT_VARIABLE _status)
  if(NOT _status EQUAL 0)
    message(FATAL_ERROR "Model generator refused ${VK_MODEL_SCHEMA}:\n${_error}")
  endif()
  string(STRIP "${_listed}" _listed)
  string(REPLACE "\n" ";" _files "${_listed}")

  add_custom_command(
    OUTPUT ${_files}
    COMMAND ${Python3_EXECUTABLE} ${_generator} ${VK_MODEL_SCHEMA} ${ARG_OUTPUT_DIR}
    DEPENDS ${VK_MODEL_SCHEMA} ${_generator} ${_generator_parts} ${_templates}
    COMMENT "Generating the schema maps from schema.yaml"
    VERBATIM)

  set(_sources ${_files})
  list(FILTER _sources INCLUDE REGEX "\\.cpp$")
  set(_headers ${_files})
  list(FILTER _headers INCLUDE REGEX "\\.h$")
  set(${out_var} ${_sources} PARENT_SCOPE)
  set(${out_var}_HEADERS ${_headers} PARENT_SCOPE)
endfunction()
