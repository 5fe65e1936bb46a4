# The example screens must stay DOS text as velk reads it: every line ended
# by CR LF (a lone LF would glue lines together), no line cut at 80
# characters, no Ctrl-Z hiding the rest; and the help page must really run
# over two screens.
#
#   cmake -DEXAMPLES=<folder> -P examples_check.cmake

cmake_minimum_required(VERSION 3.25)

file(GLOB screens "${EXAMPLES}/*.TXT")
if(NOT screens)
  message(FATAL_ERROR "no example screens in ${EXAMPLES}")
endif()

foreach(screen IN LISTS screens)
  get_filename_component(name "${screen}" NAME)
  # As hexadecimal, one " xx" per byte: reading it as text would lose the CRs.
  file(READ "${screen}" hex HEX)
  string(REGEX REPLACE "(..)" " \\1" bytes "${hex}")
  string(REPLACE " 0d 0a" " EOL" bytes "${bytes}")
  if(bytes MATCHES " 0[ad]")
    message(FATAL_ERROR "${name} has a line end that is not CR LF")
  endif()
  if(NOT bytes MATCHES " EOL$")
    message(FATAL_ERROR "${name} does not end with CR LF")
  endif()
  if(bytes MATCHES " 1a")
    message(FATAL_ERROR "${name} holds a Ctrl-Z, which ends velk's input")
  endif()
  string(REPLACE " EOL" ";" lines "${bytes}")
  list(POP_BACK lines)  # the empty rest after the last line end
  list(LENGTH lines line_count)
  foreach(line IN LISTS lines)
    string(LENGTH "${line}" width)
    math(EXPR width "${width} / 3")
    if(width GREATER 80)
      message(FATAL_ERROR "${name} has a line of ${width} characters; velk keeps 80")
    endif()
  endforeach()
  if(name STREQUAL "HELP.TXT" AND line_count LESS_EQUAL 25)
    message(FATAL_ERROR "HELP.TXT has ${line_count} lines, so it fits one screen")
  endif()
endforeach()
