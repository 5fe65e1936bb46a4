# Compares the committed colour examples with what tools/colour_examples
# draws now, or rewrites them.
#
#   cmake -DGENERATOR=<tool> -DEXAMPLES=<folder> -DSCRATCH=<folder> -DMODE=check|update
#         -P colour_examples.cmake

cmake_minimum_required(VERSION 3.25)

set(examples COLMENU.ANS SPLASH.BIN SUNSET.XB NEWS.PCB WELCOME.ANS)
file(MAKE_DIRECTORY "${SCRATCH}")
execute_process(COMMAND "${GENERATOR}" "${SCRATCH}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "colour_examples failed: ${status}")
endif()

foreach(example IN LISTS examples)
  if(MODE STREQUAL "update")
    file(COPY_FILE "${SCRATCH}/${example}" "${EXAMPLES}/${example}")
    message(STATUS "wrote ${EXAMPLES}/${example}")
  else()
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${SCRATCH}/${example}"
                            "${EXAMPLES}/${example}" RESULT_VARIABLE differs)
    if(NOT differs EQUAL 0)
      message(FATAL_ERROR "examples/${example} is not what tools/colour_examples draws; "
                          "rebuild it with: cmake --build <build> --target update-colour-examples")
    endif()
  endif()
endforeach()
