# Runs lupdate over ui/ into a scratch copy of the English .ts: a text of the window without an English
# translation (unfinished) or one left in the .ts that the window no longer shows (vanished, obsolete)
# fails. Run by CTest with -DLUPDATE, -DSOURCE_DIR, -DTS_FILE and -DWORK_DIR.
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
set(copy "${WORK_DIR}/check.ts")
file(COPY_FILE "${TS_FILE}" "${copy}")
execute_process(COMMAND "${LUPDATE}" "${SOURCE_DIR}/ui" -I "${SOURCE_DIR}" -extensions cpp,h -locations none
                        -source-language ja -target-language en -ts "${copy}"
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "lupdate failed (${status}): ${output}")
endif()

file(READ "${copy}" ts)
string(REGEX MATCHALL "<source>" sources "${ts}")
list(LENGTH sources count)
if(count EQUAL 0)
  message(FATAL_ERROR "lupdate found no texts in ${SOURCE_DIR}/ui")
endif()
# Each text with its translation's state, for the message; any such state fails.
string(REGEX MATCHALL "<source>[^<]*</source>[^<]*<translation type=\"(unfinished|vanished|obsolete)\""
       problems "${ts}")
string(REGEX MATCH "type=\"(unfinished|vanished|obsolete)\"" any "${ts}")
if(problems OR any)
  string(REPLACE ";" "\n  " problems "${problems}")
  message(FATAL_ERROR "${TS_FILE} is not up to date with the window's texts (run `cmake --build build --target "
                      "update_translations`, then translate every new text):\n  ${problems}")
endif()
