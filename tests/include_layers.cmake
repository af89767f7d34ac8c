# Every #include "..." between the top-level parts of src/ must point down the layers:
#   cmake -DSOURCE_DIR=<src> -P include_layers.cmake
# The parts, bottom to top. A part may include itself and any part listed before it, never one
# after it. Every folder and file at the top of src/ must be listed, so a new one takes a place.
cmake_minimum_required(VERSION 3.25)

set(layers
  # platform-neutral runtime and platform
  platform html reactive shell
  # service clients and records
  shared_types.hpp storage ebs_client lcu riot updater chat oauth
  # application values and display helpers
  context format texts view_rows fouc
  # user interface components
  assets desktop_app
  # application core: the tasks and actions, the root component, the program entry
  hooks wrapper main.cpp)

if(NOT IS_DIRECTORY "${SOURCE_DIR}")
  message(FATAL_ERROR "SOURCE_DIR is not a folder: '${SOURCE_DIR}'")
endif()

set(problems "")
file(GLOB tops RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*")
foreach(top ${tops})
  if(NOT top IN_LIST layers)
    string(APPEND problems "  src/${top} has no place in the layers\n")
  endif()
endforeach()

file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.cpp" "${SOURCE_DIR}/*.hpp")
list(SORT sources)
set(edges 0)
foreach(source ${sources})
  string(REGEX REPLACE "/.*" "" from "${source}")
  list(FIND layers "${from}" from_rank)
  file(STRINGS "${SOURCE_DIR}/${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line ${lines})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" target "${line}")
    # Headers from outside src/ (the generated build settings) belong to no layer.
    if(NOT EXISTS "${SOURCE_DIR}/${target}")
      continue()
    endif()
    string(REGEX REPLACE "/.*" "" to "${target}")
    if(to STREQUAL from)
      continue()
    endif()
    math(EXPR edges "${edges} + 1")
    list(FIND layers "${to}" to_rank)
    if(from_rank GREATER_EQUAL 0 AND to_rank GREATER from_rank)
      string(APPEND problems "  src/${source} includes \"${target}\": ${from} is below ${to}\n")
    endif()
  endforeach()
endforeach()

if(edges EQUAL 0)
  message(FATAL_ERROR "no include between the parts of ${SOURCE_DIR} was found")
endif()
if(problems)
  message(FATAL_ERROR "includes that point up the layers:\n${problems}")
endif()
message(STATUS "${edges} includes between the parts of src/, all pointing down")
