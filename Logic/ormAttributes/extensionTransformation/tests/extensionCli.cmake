# The extension elements through the tool's "-xslt" mode: the conversion stylesheet gives the
# library's output, each failure exits 3 with its message and keeps an existing output file,
# and a stylesheet without the namespace gives xsltproc's bytes.
include(${CMAKE_CURRENT_LIST_DIR}/../../../xsltProc/tests/xsltCliChecks.cmake)

run_vantor(rc out -xslt ${DATA}/convert.xslt ${DATA}/project.xml ${WORK}/convert.out)
expect_status("${rc}" 0 convert "${out}")
expect_same(${WORK}/convert.out ${DATA}/convert.expected.xml convert)

# Empty blocks and none: nothing converted, the elements kept.
run_vantor(rc out -xslt ${DATA}/convert.xslt ${DATA}/no-blocks.xml ${WORK}/no-blocks.out)
expect_status("${rc}" 0 no-blocks "${out}")
file(READ ${WORK}/no-blocks.out text)
if(NOT text STREQUAL "<?xml version=\"1.0\"?>\n<converted><entity name=\"Book\"><orm-attributes/></entity><entity name=\"Author\"><orm-attributes/></entity></converted>\n")
  message(SEND_ERROR "no-blocks: unexpected output:\n${text}")
endif()

set(failures
    "extension|project.xml|missing `extension` name in ConvertFromExtensionToOrmAttributes"
    "extension-back|project.xml|missing `extension` name in ConvertFromOrmAttributesToExtension"
    "behavior|project.xml|missing `name` name in <behavior>"
    "rule|project.xml|Unknown rule `Field` in behavior [cols]"
    "list|project.xml|Unknown list format [json]"
    "uuid|orphan.xml|Missing merge uuid")
foreach(failure IN LISTS failures)
  string(REPLACE "|" ";" parts "${failure}")
  list(GET parts 0 sheet)
  list(GET parts 1 input)
  list(GET parts 2 message)
  file(WRITE ${WORK}/${sheet}.out "old content\n")
  run_vantor(rc out -xslt ${DATA}/fail-${sheet}.xslt ${DATA}/${input} ${WORK}/${sheet}.out)
  expect_status("${rc}" 3 "fail-${sheet}" "${out}")
  foreach(text "Error in XSLT template.\n" "Error: ")
    string(FIND "${out}" "${text}" at)
    if(at EQUAL -1)
      message(SEND_ERROR "fail-${sheet}: missing [${text}] in:\n${out}")
    endif()
  endforeach()
  string(REGEX MATCH "Error: [^\n]*" line "${out}")
  string(FIND "${line}" "${message}" at)
  if(at EQUAL -1)
    message(SEND_ERROR "fail-${sheet}: the Error line [${line}] lacks [${message}]:\n${out}")
  endif()
  file(READ ${WORK}/${sheet}.out kept)
  if(NOT kept STREQUAL "old content\n")
    message(SEND_ERROR "fail-${sheet} changed the output file: [${kept}]")
  endif()
endforeach()

# Registered, the namespace changes nothing for a stylesheet that does not declare it.
run_vantor(rc out -xslt ${DATA}/plain.xslt ${DATA}/no-blocks.xml ${WORK}/plain.out)
expect_status("${rc}" 0 plain "${out}")
execute_process(COMMAND xsltproc -o ${WORK}/plain.ref ${DATA}/plain.xslt ${DATA}/no-blocks.xml RESULT_VARIABLE xrc)
expect_status("${xrc}" 0 "xsltproc plain" "")
expect_same(${WORK}/plain.out ${WORK}/plain.ref plain)
