# The shipped asset files: each declared file is copied beside the program under a served name
# that carries its content hash, and a generated table maps declared paths to served names.
# The front-end script taken from npm (morphdom) is built into the program.

set(PLINTHORA_ASSET_FILES
  global.css logo.css titlebar.css splash.css login.css
  dashboard/nav.css dashboard/pagination.css
  dashboard/settings/page.css dashboard/settings/layout.css dashboard/settings/delay.css
  dashboard/live_match/common.css dashboard/live_match/open_league.css
  dashboard/live_match/client_detected.css dashboard/live_match/champ_select.css
  dashboard/live_match/loading.css dashboard/live_match/live.css dashboard/live_match/locked.css
  dashboard/live_match/resolved.css dashboard/live_match/voided.css
  dashboard/live_match/empty_pool.css
  dashboard/history/page.css dashboard/history/skeleton.css
  dashboard/leaderboard/page.css dashboard/leaderboard/layout.css dashboard/leaderboard/list.css
  dashboard/leaderboard/skeleton.css
  dashboard/leaderboard/filter/container.css dashboard/leaderboard/filter/layout.css
  dashboard/stats/page.css dashboard/stats/layout.css dashboard/stats/skeleton.css
  dashboard/stats/overview.css dashboard/stats/outcomes.css
  dashboard/stats/predictions_over_time.css dashboard/stats/pattern.css
  dashboard/stats/most_predicted.css dashboard/stats/engagement.css
  dashboard/help/page.css dashboard/help/layout.css dashboard/help/how_it_works.css
  dashboard/help/match_timeline.css dashboard/help/stream_delay.css dashboard/help/earning_pl.css
  dashboard/help/chat_messages.css dashboard/help/troubleshooting.css dashboard/help/about.css
  dashboard/help/modals.css
  fonts/SpaceMono-400.woff2 fonts/SpaceMono-400italic.woff2 fonts/SpaceMono-700.woff2
  fonts/SpaceMono-700italic.woff2 fonts/Tektur-700.woff2 fonts/Tektur-800.woff2
  icons/roles/top.png icons/roles/jungle.png icons/roles/mid.png icons/roles/bot.png
  icons/roles/support.png)
# Shipped with the fonts, never served.
set(PLINTHORA_ASSET_EXTRAS fonts/OFL-SpaceMono.txt fonts/OFL-Tektur.txt)

set(PLINTHORA_MORPHDOM ${PLINTHORA_WEB_MODULES}/morphdom/dist/morphdom-umd.min.js)
if(NOT EXISTS ${PLINTHORA_MORPHDOM})
  message(FATAL_ERROR "morphdom is missing: run scripts/install-deps.sh (npm ci in web/)")
endif()

set(asset_inputs)
foreach(f ${PLINTHORA_ASSET_FILES} ${PLINTHORA_ASSET_EXTRAS})
  list(APPEND asset_inputs ${CMAKE_SOURCE_DIR}/assets/${f})
endforeach()

set(asset_manifest_cpp ${CMAKE_BINARY_DIR}/generated/asset_manifest_table.cpp)
set(page_scripts_cpp ${CMAKE_BINARY_DIR}/generated/page_vendor_scripts.cpp)
set(asset_stamp ${CMAKE_BINARY_DIR}/generated/assets.stamp)
string(REPLACE ";" "|" asset_list_arg "${PLINTHORA_ASSET_FILES}")
string(REPLACE ";" "|" asset_extra_arg "${PLINTHORA_ASSET_EXTRAS}")

add_custom_command(
  OUTPUT ${asset_stamp}
  BYPRODUCTS ${asset_manifest_cpp} ${page_scripts_cpp}
  COMMAND ${CMAKE_COMMAND}
    -DSOURCE_DIR=${CMAKE_SOURCE_DIR}/assets
    -DOUTPUT_DIR=${CMAKE_BINARY_DIR}/assets
    "-DFILES=${asset_list_arg}"
    "-DEXTRAS=${asset_extra_arg}"
    -DMANIFEST=${asset_manifest_cpp}
    -DMORPHDOM=${PLINTHORA_MORPHDOM}
    -DSCRIPTS=${page_scripts_cpp}
    -DSTAMP=${asset_stamp}
    -P ${CMAKE_SOURCE_DIR}/cmake/asset_pipeline.cmake
  DEPENDS ${asset_inputs} ${PLINTHORA_MORPHDOM} ${CMAKE_SOURCE_DIR}/cmake/asset_pipeline.cmake
  COMMENT "Hashing and copying the asset files"
  VERBATIM)
add_custom_target(plinthora_assets DEPENDS ${asset_stamp})

target_sources(plinthora_core PRIVATE ${asset_manifest_cpp} ${page_scripts_cpp})
add_dependencies(plinthora_core plinthora_assets)
