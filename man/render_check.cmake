# Renders the manual page as man shows it on an 80-column terminal and fails
# on any groff warning, on a missing section, and on a line too wide for
# the terminal (groff does not warn about those in its no-fill blocks).

cmake_minimum_required(VERSION 3.25)
if(NOT GROFF OR NOT EXISTS "${GROFF}")
  message(FATAL_ERROR "groff is missing; scripts/install-test-deps installs it")
endif()

execute_process(
  COMMAND "${GROFF}" -man -ww -Tascii -P-cbou -rLL=78n "${MANUAL}"
  RESULT_VARIABLE status OUTPUT_VARIABLE page ERROR_VARIABLE warnings)
if(NOT status EQUAL 0 OR NOT warnings STREQUAL "")
  message(FATAL_ERROR "groff -man -ww ${MANUAL} (status ${status}):\n${warnings}")
endif()

foreach(section "SYNOPSIS" "COMMAND LINE" "INPUT FORMAT" "OUTPUT FORMAT" "EXIT STATUS"
                "DIAGNOSTICS" "ATTRIBUTE CHART" "FILES" "EXAMPLES")
  string(FIND "${page}" "\n${section}\n" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "the rendered page has no ${section} section")
  endif()
endforeach()

# A semicolon would split a line into list items, and a lone square bracket
# would keep the semicolons after it from splitting; a comma and a
# parenthesis are as wide.
string(REPLACE ";" "," page "${page}")
string(REPLACE "[" "(" page "${page}")
string(REPLACE "]" ")" page "${page}")
string(REPLACE "\n" ";" lines "${page}")
foreach(line IN LISTS lines)
  string(LENGTH "${line}" width)
  if(width GREATER 80)
    message(FATAL_ERROR "a rendered line is ${width} columns wide:\n${line}")
  endif()
endforeach()
