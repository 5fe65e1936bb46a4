# Converts one input with velk and with a yardstick and requires the same
# bytes: the naive C++ program (NAIVE) or the awk script (AWK, run by the
# awk program AWK_PROGRAM). The input is generated screens (more than 256 of them, so the
# screen number wraps) followed by the lines where a converter goes wrong:
# quotes, over-long lines, lone carriage returns and line feeds, a run of
# blank lines long enough to wrap the row, and a 1Ah with text after it.
file(REMOVE_RECURSE "${DIRECTORY}")
file(MAKE_DIRECTORY "${DIRECTORY}")
set(input "${DIRECTORY}/SCREENS.TXT")

# SIZE: the bytes of screens; the awk script, which also writes the program
# past one block, is held to it on an input that needs that.
if(NOT DEFINED SIZE)
  set(SIZE 400000)
endif()
execute_process(COMMAND "${GENERATE}" ${SIZE} OUTPUT_FILE "${input}" RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "generating the screens failed: ${failed}")
endif()

string(ASCII 26 end_mark)
string(REPEAT "'" 81 quotes)
string(REPEAT "x" 100 long_line)
string(REPEAT " " 80 eighty_blanks)
string(REPEAT "\r\n" 300 blank_lines)
file(APPEND "${input}"
  "\r\n${quotes}\r\n${long_line}\r\n  it's\rlone\ncarriage\n\r\n\r\n\r"
  "${eighty_blanks}more\r\n\t tab\r\n${blank_lines}after the blanks\r\n"
  "last${end_mark}never read\r\n")

execute_process(COMMAND setsid --wait "${VELK}" SCREENS.TXT 112
  WORKING_DIRECTORY "${DIRECTORY}" INPUT_FILE /dev/null RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "velk failed: ${failed}")
endif()
if(DEFINED AWK)
  set(yardstick "${AWK}")
  execute_process(COMMAND env LC_ALL=C "${AWK_PROGRAM}" -v name=SCREENS -v attribute=112
    -f "${AWK}" SCREENS.TXT
    OUTPUT_FILE "${DIRECTORY}/YARDSTICK.TP"
    WORKING_DIRECTORY "${DIRECTORY}" RESULT_VARIABLE failed)
else()
  set(yardstick "${NAIVE}")
  execute_process(COMMAND "${NAIVE}" SCREENS.TXT YARDSTICK.TP SCREENS 112
    WORKING_DIRECTORY "${DIRECTORY}" RESULT_VARIABLE failed)
endif()
if(failed)
  message(FATAL_ERROR "${yardstick} failed: ${failed}")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files
  "${DIRECTORY}/SCREENS.TP" "${DIRECTORY}/YARDSTICK.TP" RESULT_VARIABLE different)
if(different)
  message(FATAL_ERROR "${yardstick} and velk wrote different programs; see ${DIRECTORY}")
endif()
file(REMOVE_RECURSE "${DIRECTORY}")
