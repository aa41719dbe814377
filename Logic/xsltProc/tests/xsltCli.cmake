# The "-xslt" mode run as the shell runs it: exit statuses, the texts on the message channel,
# and the output compared with xsltproc's.
include(${CMAKE_CURRENT_LIST_DIR}/xsltCliChecks.cmake)

# Byte-identical to xsltproc (the input holds no blank text nodes, which the XML layer drops).
foreach(sheet identity sort text)
  run_vantor(rc out -xslt ${DATA}/${sheet}.xslt ${DATA}/input.xml ${WORK}/${sheet}.out)
  expect_status("${rc}" 0 ${sheet} "${out}")
  execute_process(COMMAND xsltproc -o ${WORK}/${sheet}.ref ${DATA}/${sheet}.xslt ${DATA}/input.xml RESULT_VARIABLE xrc)
  expect_status("${xrc}" 0 "xsltproc ${sheet}" "")
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/${sheet}.out ${WORK}/${sheet}.ref RESULT_VARIABLE diff)
  expect_status("${diff}" 0 "${sheet} output differs from xsltproc" "")
endforeach()

# The texts, "CMD = ..." before the paths.
run_vantor(rc out -xslt ${DATA}/identity.xslt ${DATA}/input.xml ${WORK}/texts.out)
expect_status("${rc}" 0 texts "${out}")
string(FIND "${out}" "CMD = " cmd_at)
string(FIND "${out}" "XSLT  = ${DATA}/identity.xslt\n" xslt_at)
if(cmd_at EQUAL -1 OR xslt_at EQUAL -1 OR NOT cmd_at LESS xslt_at)
  message(SEND_ERROR "texts: CMD line missing or after the paths:\n${out}")
endif()
expect_text("${out}" "INPUT = ${DATA}/input.xml\n" texts)
expect_text("${out}" "OUTPUT= ${WORK}/texts.out\n" texts)

# A file:// stylesheet is read from the plain path.
run_vantor(rc out -xslt file://${DATA}/identity.xslt ${DATA}/input.xml ${WORK}/prefixed.out)
expect_status("${rc}" 0 prefixed "${out}")
expect_text("${out}" "XSLT  = ${DATA}/identity.xslt\n" prefixed)
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/prefixed.out ${WORK}/identity.ref RESULT_VARIABLE diff)
expect_status("${diff}" 0 "prefixed output differs" "")

# Two values: the count message and the help, no file read.
run_vantor(rc out -xslt ${DATA}/identity.xslt ${DATA}/input.xml)
expect_status("${rc}" 3 "two values" "${out}")
expect_error_line("${out}" "${out_err}" "Error: Incorrect number of parameters! (required 3): -xslt takes a stylesheet, an input and an output; given 2" "two values")
expect_text("${out}" "Maroka xslt processor:\n\nexec -xslt input.xslt input.xml output.xml" "two values")
expect_no_text("${out}" "XSLT  =" "two values")

# The input is loaded first: 1 even when the stylesheet is missing too.
run_vantor(rc out -xslt ${WORK}/none.xslt ${WORK}/none.xml ${WORK}/none.out)
expect_status("${rc}" 1 "missing input" "${out}")
expect_error_line("${out}" "${out_err}" "Error: Incorrect input XML file [${WORK}/none.xml]: Error loading XML file [${WORK}/none.xml], file not found" "missing input")
run_vantor(rc out -xslt ${DATA}/identity.xslt ${DATA}/malformed.xml ${WORK}/malformed.out)
expect_status("${rc}" 1 "malformed input" "${out}")
# The parser's place and words, as the main road gives them.
expect_text("${out_err}" "Error: Incorrect input XML file [${DATA}/malformed.xml]: " "malformed input")
expect_text("${out_err}" "(${DATA}/malformed.xml:4): Opening and ending tag mismatch" "malformed input")

# A stylesheet whose include cannot be read fails with its status and texts, not a crash at exit.
foreach(href "gfs://Nope/missing.xslt" "missing.xslt")
  file(WRITE ${WORK}/include.xslt "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">\n"
       "<xsl:include href=\"${href}\"/><xsl:template match=\"/\"><out/></xsl:template></xsl:stylesheet>\n")
  run_vantor(rc out -xslt ${WORK}/include.xslt ${DATA}/input.xml ${WORK}/include.out)
  expect_status("${rc}" 2 "include ${href}" "${out}")
  expect_text("${out_err}" "Error: Incorrect input XSLT file [${WORK}/include.xslt]: " "include ${href}")
endforeach()

run_vantor(rc out -xslt ${DATA}/broken.xslt ${DATA}/input.xml ${WORK}/broken.out)
expect_status("${rc}" 2 "broken stylesheet" "${out}")
expect_text("${out_err}" "Error: Incorrect input XSLT file [${DATA}/broken.xslt]: " "broken stylesheet")
expect_text("${out_err}" "(${DATA}/broken.xslt:5): Opening and ending tag mismatch" "broken stylesheet")
if(EXISTS ${WORK}/broken.out)
  message(SEND_ERROR "broken stylesheet wrote an output")
endif()

# A file that does not load is one error line naming it and why, with the status of its kind.
file(MAKE_DIRECTORY ${WORK}/folder.xslt ${WORK}/folder.xml)
file(WRITE ${WORK}/empty.xslt "")
foreach(case "none.xslt|2|XSLT|No such file or directory" "folder.xslt|2|XSLT|it is a folder, not a file"
             "empty.xslt|2|XSLT|the file is empty")
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 name)
  list(GET case 1 status)
  list(GET case 2 kind)
  list(GET case 3 reason)
  run_vantor(rc out -xslt ${WORK}/${name} ${DATA}/input.xml ${WORK}/unread.out)
  expect_status("${rc}" ${status} "${name}" "${out}")
  expect_error_line("${out}" "${out_err}" "Error: Incorrect input ${kind} file [${WORK}/${name}]: ${reason}" "${name}")
endforeach()
run_vantor(rc out -xslt ${DATA}/identity.xslt ${WORK}/folder.xml ${WORK}/unread.out)
expect_status("${rc}" 1 "folder input" "${out}")
expect_error_line("${out}" "${out_err}" "Error: Incorrect input XML file [${WORK}/folder.xml]: it is a folder, not a file" "folder input")
if(EXISTS ${WORK}/unread.out)
  message(SEND_ERROR "a file that did not load gave an output")
endif()

# A stylesheet that fails while it runs leaves an existing output as it was.
file(WRITE ${WORK}/failing.out "old content\n")
run_vantor(rc out -xslt ${DATA}/failing.xslt ${DATA}/input.xml ${WORK}/failing.out)
expect_status("${rc}" 3 "failing stylesheet" "${out}")
# The headline, then the error line naming both files and the stylesheet's own words.
set(line "Error: Transforming [${DATA}/input.xml] with [${DATA}/failing.xslt]: XsltManipulator, error during xsltApplyStylesheetUser.: stopped on purpose")
if(NOT out_err STREQUAL "Error in XSLT template.\n${line}\n")
  message(SEND_ERROR "failing stylesheet: standard error is not the headline and [${line}]:\n${out_err}")
endif()
file(READ ${WORK}/failing.out kept)
if(NOT kept STREQUAL "old content\n")
  message(SEND_ERROR "failing stylesheet changed the output file: [${kept}]")
endif()

# An output that is the input, the stylesheet or a link to either is refused and left as it was.
file(COPY ${DATA}/input.xml ${DATA}/identity.xslt DESTINATION ${WORK}/own)
file(CREATE_LINK ${WORK}/own/input.xml ${WORK}/own/input-link.xml SYMBOLIC)
file(READ ${WORK}/own/input.xml input_before)
file(READ ${WORK}/own/identity.xslt stylesheet_before)
foreach(target input.xml identity.xslt input-link.xml)
  run_vantor(rc out -xslt ${WORK}/own/identity.xslt ${WORK}/own/input.xml ${WORK}/own/${target})
  expect_status("${rc}" 3 "output ${target}" "${out}")
  expect_text("${out}" "Error: The output file [${WORK}/own/${target}] is an input of this run\n" "output ${target}")
endforeach()
file(READ ${WORK}/own/input.xml input_after)
file(READ ${WORK}/own/identity.xslt stylesheet_after)
if(NOT input_after STREQUAL input_before OR NOT stylesheet_after STREQUAL stylesheet_before)
  message(SEND_ERROR "an output over an input changed it")
endif()

# xsltproc refuses the broken stylesheet and the malformed input as well.
execute_process(COMMAND xsltproc ${DATA}/broken.xslt ${DATA}/input.xml RESULT_VARIABLE xrc OUTPUT_QUIET ERROR_QUIET)
if(xrc EQUAL 0)
  message(SEND_ERROR "xsltproc accepted the broken stylesheet")
endif()
execute_process(COMMAND xsltproc ${DATA}/identity.xslt ${DATA}/malformed.xml RESULT_VARIABLE xrc OUTPUT_QUIET ERROR_QUIET)
if(xrc EQUAL 0)
  message(SEND_ERROR "xsltproc accepted the malformed input")
endif()
