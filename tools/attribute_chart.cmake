# Compares the committed attribute charts with what tools/attribute_chart
# draws now, or rewrites them: the SVG picture of the README and the chart
# section of the manual page, between its two marker lines.
#
#   cmake -DCHART=<tool> -DSVG=<svg> -DMANUAL=<velk.1> -DMODE=check|update -P attribute_chart.cmake

cmake_minimum_required(VERSION 3.25)

set(begin_marker ".\\\" The attribute chart begins here")
set(end_marker ".\\\" The attribute chart ends here")

function(draw form result)
  execute_process(COMMAND "${CHART}" ${form} OUTPUT_VARIABLE drawing RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "attribute_chart ${form} failed: ${status}")
  endif()
  set(${result} "${drawing}" PARENT_SCOPE)
endfunction()

draw(svg new_svg)
draw(man new_chart)

file(READ "${MANUAL}" manual)
string(FIND "${manual}" "${begin_marker}" begin_at)
string(FIND "${manual}" "${end_marker}" end_at)
if(begin_at EQUAL -1 OR end_at EQUAL -1 OR end_at LESS begin_at)
  message(FATAL_ERROR "${MANUAL} lacks the chart's marker lines")
endif()
# The chart starts on the line after the begin marker.
string(SUBSTRING "${manual}" ${begin_at} -1 from_marker)
string(FIND "${from_marker}" "\n" marker_length)
math(EXPR chart_at "${begin_at} + ${marker_length} + 1")
math(EXPR chart_length "${end_at} - ${chart_at}")
string(SUBSTRING "${manual}" ${chart_at} ${chart_length} old_chart)
string(SUBSTRING "${manual}" 0 ${chart_at} before_chart)
string(SUBSTRING "${manual}" ${end_at} -1 after_chart)

if(MODE STREQUAL "update")
  file(WRITE "${SVG}" "${new_svg}")
  file(WRITE "${MANUAL}" "${before_chart}${new_chart}${after_chart}")
  message(STATUS "Rewrote ${SVG} and the chart of ${MANUAL}")
  return()
endif()

set(stale "")
if(EXISTS "${SVG}")
  file(READ "${SVG}" old_svg)
else()
  set(old_svg "")
endif()
if(NOT old_svg STREQUAL new_svg)
  list(APPEND stale "${SVG}")
endif()
if(NOT old_chart STREQUAL new_chart)
  list(APPEND stale "the chart section of ${MANUAL}")
endif()
if(stale)
  string(REPLACE ";" " and " stale "${stale}")
  message(FATAL_ERROR "Out of date with the colour table: ${stale}. "
                      "Rebuild with: cmake --build <build dir> --target update-attribute-chart")
endif()
