# The installation name each kind of build gets: cmake -DSOURCE_DIR=<root> -P installation_name_test.cmake
cmake_minimum_required(VERSION 3.25)
include(${SOURCE_DIR}/cmake/installation_name.cmake)

set(real ${PLINTHORA_INSTALLATION_NAME_REAL})
set(stand_in ${PLINTHORA_INSTALLATION_NAME_STAND_IN})
set(twitch_id https://id.twitch.tv)
set(twitch_api https://api.twitch.tv)
set(backend https://api.plinthora.example)
set(problems "")

# name|backend|twitch id|twitch api
set(cases
  "${real}|${backend}|${twitch_id}|${twitch_api}"
  # the sandbox (scripts/run.sh --sandbox)
  "${stand_in}|http://127.0.0.1:48787|http://127.0.0.1:48791|http://127.0.0.1:48792"
  # the end-to-end suite's program
  "${stand_in}|http://127.0.0.1:9|http://127.0.0.1:48791|http://127.0.0.1:48792"
  # any one service on loopback is enough
  "${stand_in}|${backend}|https://LOCALHOST:8443|${twitch_api}"
  "${stand_in}|${backend}|${twitch_id}|http://[::1]:9/helix"
  "${stand_in}|https://127.1.2.3|${twitch_id}|${twitch_api}"
  # names that only look like loopback
  "${real}|https://127.0.0.1.example.com|${twitch_id}|${twitch_api}"
  "${real}|https://localhost.example|${twitch_id}|${twitch_api}"
  "${real}|https://api.example/127.0.0.1|${twitch_id}|${twitch_api}"
  "${real}|https://user@127.0.0.1.example|${twitch_id}|${twitch_api}"
  "${stand_in}|https://user@127.0.0.1:1|${twitch_id}|${twitch_api}")

foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 expected)
  list(GET fields 1 b)
  list(GET fields 2 i)
  list(GET fields 3 a)
  plinthora_installation_name(name "${b}" "${i}" "${a}")
  if(NOT name STREQUAL expected)
    string(APPEND problems "  ${b} ${i} ${a}: ${name}, not ${expected}\n")
  endif()
endforeach()

if(NOT real STREQUAL "Plinthora" OR stand_in STREQUAL real)
  string(APPEND problems "  a real installation is named ${real}, a stand-in build ${stand_in}\n")
endif()

if(problems)
  message(FATAL_ERROR "wrong installation names:\n${problems}")
endif()
