# Fails when the tree's copy of tpcrt's tables is not what the console's
# tables write now, and says how to bring it up to date.
#
#   cmake -DWRITTEN=<written now> -DCOMMITTED=<tree's copy> -P tables_check.cmake

cmake_minimum_required(VERSION 3.25)

file(READ "${WRITTEN}" written)
set(committed "")
if(EXISTS "${COMMITTED}")
  file(READ "${COMMITTED}" committed)
endif()
if(NOT committed STREQUAL written)
  message(FATAL_ERROR "${COMMITTED} is out of date with the console's tables. "
                      "Rebuild with: cmake --build <build dir> --target update-tpcrt-tables")
endif()
