# The example screens must stay DOS text as velk reads it: every line ended
# by CR LF (a lone LF would glue lines together), no line cut at 80
# characters, no Ctrl-Z hiding the rest; and the help page must really run
# over two screens. The ANSI art and the PCBoard screen are CR LF text too,
# up to the end-of-text byte and the SAUCE record after it; the screen dump is binary, whole rows
# of 160 bytes and the record; the XBIN begins with its identity and ends
# with the record.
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

# The end-of-text byte and a 128-byte SAUCE record close the colour
# examples; hex holds the file's bytes as " xx" each. Sets the length of
# what comes before them.
function(check_sauce name hex result)
  string(LENGTH "${hex}" length)
  math(EXPR bytes "${length} / 3")
  math(EXPR record_at "(${bytes} - 129) * 3")
  if(bytes LESS 129)
    message(FATAL_ERROR "${name} is too short to end with a SAUCE record")
  endif()
  string(SUBSTRING "${hex}" ${record_at} 24 record_start)
  # 1A, then "SAUCE00".
  if(NOT record_start STREQUAL " 1a 53 41 55 43 45 30 30")
    message(FATAL_ERROR "${name} does not end with Ctrl-Z and a SAUCE record")
  endif()
  math(EXPR before "${bytes} - 129")
  set(${result} ${before} PARENT_SCOPE)
endfunction()

file(GLOB ansi "${EXAMPLES}/*.ANS")
file(GLOB boards "${EXAMPLES}/*.PCB")
file(GLOB dumps "${EXAMPLES}/*.BIN")
if(NOT ansi OR NOT boards OR NOT dumps)
  message(FATAL_ERROR "no ANSI art, no PCBoard screen or no screen dump in ${EXAMPLES}")
endif()
set(art ${ansi} ${boards})

foreach(screen IN LISTS art)
  get_filename_component(name "${screen}" NAME)
  file(READ "${screen}" hex HEX)
  string(REGEX REPLACE "(..)" " \\1" bytes "${hex}")
  check_sauce(${name} "${bytes}" text_length)
  math(EXPR text_end "${text_length} * 3")
  string(SUBSTRING "${bytes}" 0 ${text_end} text)
  if(text MATCHES " 1a")
    message(FATAL_ERROR "${name} holds a Ctrl-Z before its SAUCE record, which ends the art")
  endif()
  string(REPLACE " 0d 0a" " EOL" text "${text}")
  if(text MATCHES " 0[ad]")
    message(FATAL_ERROR "${name} has a line end that is not CR LF")
  endif()
endforeach()

foreach(screen IN LISTS dumps)
  get_filename_component(name "${screen}" NAME)
  file(READ "${screen}" hex HEX)
  string(REGEX REPLACE "(..)" " \\1" bytes "${hex}")
  check_sauce(${name} "${bytes}" data_length)
  math(EXPR rest "${data_length} % 160")
  if(NOT rest EQUAL 0 OR data_length EQUAL 0)
    message(FATAL_ERROR "${name} holds ${data_length} bytes of cells, not whole rows of 160")
  endif()
endforeach()

# An XBIN begins with its identity, XBIN and 1Ah, and ends as the others do.
file(GLOB xbins "${EXAMPLES}/*.XB")
if(NOT xbins)
  message(FATAL_ERROR "no XBIN in ${EXAMPLES}")
endif()
foreach(screen IN LISTS xbins)
  get_filename_component(name "${screen}" NAME)
  file(READ "${screen}" hex HEX)
  string(REGEX REPLACE "(..)" " \\1" bytes "${hex}")
  check_sauce(${name} "${bytes}" data_length)
  string(SUBSTRING "${bytes}" 0 15 identity)
  if(NOT identity STREQUAL " 58 42 49 4e 1a")
    message(FATAL_ERROR "${name} does not begin with XBIN and Ctrl-Z")
  endif()
endforeach()
