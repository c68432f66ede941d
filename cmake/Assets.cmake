# The asset build: every builder in tools/ writes the game's resources into
# MIRAVEL_ASSET_DIR as part of the normal build (target miravel_assets, in ALL).
#
# A builder hooks in with a file tools/<tool>/assets.cmake; every such file is included
# below, in folder order, so no one edits this file to add a builder. Each hook gets:
#   MIRAVEL_ASSET_DIR        the resource root, ${PROJECT_BINARY_DIR}/assets
#   MIRAVEL_ART_DIR          the art sources, ${PROJECT_SOURCE_DIR}/art
#   MIRAVEL_ASSET_BUCKETS    mdpi;hdpi;xhdpi, the resolution-bucket folders under the root
#   MIRAVEL_ASSET_SCALES     1;2;4, pixels per design unit of each bucket, same order
#   MIRAVEL_ASSET_STAMP_DIR  a folder for stamp files (one per builder and bucket is fine)
#   MIRAVEL_ASSET_RUN        a command prefix for running a builder during the build
#                            (`cmake -E env` with leak checking off, since the host
#                            libraries a builder uses keep caches until exit)
#   MIRAVEL_ICON_DIR         the application icon's theme folder, ${PROJECT_BINARY_DIR}/icons/hicolor
#                            (<size>x<size>/apps/${MIRAVEL_APP_ID}.png, installed as it is)
# and adds its work with add_custom_command(OUTPUT … DEPENDS …) and
#   add_dependencies(miravel_assets <its target>)
# so that changed sources rebuild only what depends on them.

set(MIRAVEL_ASSET_DIR ${PROJECT_BINARY_DIR}/assets)
set(MIRAVEL_ART_DIR ${PROJECT_SOURCE_DIR}/art)
set(MIRAVEL_ASSET_BUCKETS mdpi hdpi xhdpi)
set(MIRAVEL_ASSET_SCALES 1 2 4)
set(MIRAVEL_ASSET_STAMP_DIR ${PROJECT_BINARY_DIR}/asset-stamps)
set(MIRAVEL_ASSET_RUN ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0)
set(MIRAVEL_ICON_DIR ${PROJECT_BINARY_DIR}/icons/hicolor)
file(MAKE_DIRECTORY ${MIRAVEL_ASSET_DIR} ${MIRAVEL_ASSET_STAMP_DIR})

add_custom_target(miravel_assets ALL)

file(GLOB _asset_hooks CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tools/*/assets.cmake)
list(SORT _asset_hooks)
foreach(_hook IN LISTS _asset_hooks)
    include(${_hook})
endforeach()

add_dependencies(miravel miravel_assets)
