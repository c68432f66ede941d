# Sheets, gem normal map and standalone textures for every bucket, and the frame catalogs
# linked into the game. Included by cmake/Assets.cmake.

file(GLOB_RECURSE _sheet_art CONFIGURE_DEPENDS ${MIRAVEL_ART_DIR}/*.svg)
set(_sheet_art ${MIRAVEL_ART_DIR}/frames.txt ${_sheet_art})
list(SORT _sheet_art)

set(_sheet_stamps)
foreach(_bucket _scale IN ZIP_LISTS MIRAVEL_ASSET_BUCKETS MIRAVEL_ASSET_SCALES)
    # xhdpi sheets may use 4096 textures; the smaller buckets keep to 2048.
    if(_scale GREATER 2)
        set(_max_side 4096)
    else()
        set(_max_side 2048)
    endif()
    set(_stamp ${MIRAVEL_ASSET_STAMP_DIR}/sheets_${_bucket}.stamp)
    add_custom_command(
        OUTPUT ${_stamp}
        COMMAND ${MIRAVEL_ASSET_RUN} $<TARGET_FILE:miravel_sheets> build
                --art ${MIRAVEL_ART_DIR} --out ${MIRAVEL_ASSET_DIR}/${_bucket}
                --scale ${_scale} --max-side ${_max_side}
                --contact ${PROJECT_BINARY_DIR}/contact/sheets_${_bucket}.png
        COMMAND ${CMAKE_COMMAND} -E touch ${_stamp}
        DEPENDS miravel_sheets ${_sheet_art}
        COMMENT "Building the ${_bucket} sprite sheets"
        VERBATIM)
    list(APPEND _sheet_stamps ${_stamp})
endforeach()
# The application icon, drawn from the Miravel button's art at every size of the desktop's
# icon theme, and once more into the resource root for the window (the same picture as the
# theme's 128 × 128 one).
set(_icon_frame progress/miravel)
set(_icon_stamp ${MIRAVEL_ASSET_STAMP_DIR}/icons.stamp)
set(_icon_commands)
set(_icon_files)
foreach(_size 16 24 32 48 64 128 256 512)
    set(_icon ${MIRAVEL_ICON_DIR}/${_size}x${_size}/apps/${MIRAVEL_APP_ID}.png)
    list(APPEND _icon_files ${_icon})
    list(APPEND _icon_commands
        COMMAND ${MIRAVEL_ASSET_RUN} $<TARGET_FILE:miravel_sheets> icon --art ${MIRAVEL_ART_DIR}
                --frame ${_icon_frame} --size ${_size} --out ${_icon})
endforeach()
list(APPEND _icon_files ${MIRAVEL_ASSET_DIR}/icon.png)
add_custom_command(
    OUTPUT ${_icon_stamp}
    BYPRODUCTS ${_icon_files}
    ${_icon_commands}
    COMMAND ${MIRAVEL_ASSET_RUN} $<TARGET_FILE:miravel_sheets> icon --art ${MIRAVEL_ART_DIR}
            --frame ${_icon_frame} --size 128 --out ${MIRAVEL_ASSET_DIR}/icon.png
    COMMAND ${CMAKE_COMMAND} -E touch ${_icon_stamp}
    DEPENDS miravel_sheets ${_sheet_art}
    COMMENT "Drawing the application icon"
    VERBATIM)
list(APPEND _sheet_stamps ${_icon_stamp})

add_custom_target(miravel_assets_sheets DEPENDS ${_sheet_stamps})
add_dependencies(miravel_assets miravel_assets_sheets)

# The catalogs (namespace TexturePacker) are generated from the same frame list; the game
# includes them as "effects/MainTexture.h" and so on.
set(_catalog_dir ${PROJECT_BINARY_DIR}/generated/catalog)
set(_catalog_files)
foreach(_class MainTexture CrystalTexture SplashTexture)
    list(APPEND _catalog_files ${_catalog_dir}/effects/${_class}.h ${_catalog_dir}/effects/${_class}.cpp)
endforeach()
add_custom_command(
    OUTPUT ${_catalog_files}
    COMMAND ${MIRAVEL_ASSET_RUN} $<TARGET_FILE:miravel_sheets> catalog
            --frames ${MIRAVEL_ART_DIR}/frames.txt --out ${_catalog_dir}
    DEPENDS miravel_sheets ${MIRAVEL_ART_DIR}/frames.txt
    COMMENT "Generating the sprite-frame catalogs"
    VERBATIM)

# The catalogs call the engine's sprite-frame cache, sprites, frame animations and file
# utilities; the game links them.
add_library(miravel_catalog STATIC ${_catalog_files})
target_include_directories(miravel_catalog PUBLIC ${_catalog_dir})
target_link_libraries(miravel_catalog PUBLIC miravel_engine PRIVATE miravel_warnings)
target_link_libraries(miravel_game PUBLIC miravel_catalog)
