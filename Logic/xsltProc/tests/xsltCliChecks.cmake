# The tool's "-xslt" mode run as the shell runs it, for the scripts run by cmake -P: a fresh
# work folder with its own configuration, the run (exit status, the texts of both streams together
# and standard error alone in OUT_err), and the checks that report a failure and go on.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/config)
set(ENV{XDG_CONFIG_HOME} ${WORK}/config)

function(run_vantor rc_var out_var)
  execute_process(COMMAND ${VANTOR} ${ARGN} RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _err
                  WORKING_DIRECTORY ${WORK} TIMEOUT 120)
  set(${rc_var} ${_rc} PARENT_SCOPE)
  set(${out_var} "${_out}${_err}" PARENT_SCOPE)
  set(${out_var}_err "${_err}" PARENT_SCOPE)
endfunction()

# Standard error is the one line given, and standard output holds no error text.
function(expect_error_line output err line case)
  if(NOT err STREQUAL "${line}\n")
    message(SEND_ERROR "${case}: standard error is not the one line [${line}]:\n${err}")
  endif()
  string(REPLACE "${err}" "" _rest "${output}")
  foreach(_text "Error" "ERROR" "Incorrect")
    expect_no_text("${_rest}" "${_text}" "${case} (standard output)")
  endforeach()
endfunction()

function(expect_text output text case)
  string(FIND "${output}" "${text}" _at)
  if(_at EQUAL -1)
    message(SEND_ERROR "${case}: missing [${text}] in:\n${output}")
  endif()
endfunction()

function(expect_no_text output text case)
  string(FIND "${output}" "${text}" _at)
  if(NOT _at EQUAL -1)
    message(SEND_ERROR "${case}: unexpected [${text}] in:\n${output}")
  endif()
endfunction()

function(expect_status rc expected case output)
  if(NOT rc EQUAL expected)
    message(SEND_ERROR "${case}: exit status ${rc}, expected ${expected}:\n${output}")
  endif()
endfunction()

function(expect_same a b case)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${a} ${b} RESULT_VARIABLE _diff)
  if(NOT _diff EQUAL 0)
    file(READ ${a} _a)
    message(SEND_ERROR "${case}: ${a} differs from ${b}:\n${_a}")
  endif()
endfunction()
