# The bitmap fonts: every font of art/fonts/fonts.txt, in every resolution bucket.
# Each (font, bucket) is its own command, so changing one font rebakes only that font.

set(_font_art ${MIRAVEL_ART_DIR}/fonts)
set(_font_outputs)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_font_art}/fonts.txt)
file(STRINGS ${_font_art}/fonts.txt _font_lines REGEX "^[^#]")
foreach(_line IN LISTS _font_lines)
    string(REGEX REPLACE "[ \t]+" ";" _fields "${_line}")
    list(LENGTH _fields _count)
    if(NOT _count EQUAL 4)
        message(FATAL_ERROR "art/fonts/fonts.txt: need 'name size effects face', got '${_line}'")
    endif()
    list(GET _fields 0 _name)
    list(GET _fields 1 _size)
    list(GET _fields 2 _effects)
    list(GET _fields 3 _face)
    foreach(_bucket _scale IN ZIP_LISTS MIRAVEL_ASSET_BUCKETS MIRAVEL_ASSET_SCALES)
        set(_dir ${MIRAVEL_ASSET_DIR}/${_bucket})
        list(APPEND _font_outputs_${_bucket} ${_dir}/${_name}.fnt ${_dir}/${_name}.png)
        add_custom_command(
            OUTPUT ${_dir}/${_name}.fnt ${_dir}/${_name}.png
            COMMAND ${CMAKE_COMMAND} -E make_directory ${_dir}
            COMMAND ${MIRAVEL_ASSET_RUN} $<TARGET_FILE:font_baker> --face ${_face} --name ${_name}
                    --size ${_size} --scale ${_scale}
                    --effects ${_effects} --charset ${_font_art}/charset.txt --out ${_dir}
            DEPENDS font_baker ${_face} ${_font_art}/charset.txt ${_font_art}/fonts.txt
            COMMENT "Baking font ${_name} for ${_bucket}"
            VERBATIM)
        list(APPEND _font_outputs ${_dir}/${_name}.fnt ${_dir}/${_name}.png)
    endforeach()
endforeach()

# One review picture per bucket, made from the baked fonts.
foreach(_bucket _scale IN ZIP_LISTS MIRAVEL_ASSET_BUCKETS MIRAVEL_ASSET_SCALES)
    set(_preview ${PROJECT_BINARY_DIR}/contact/fonts_${_bucket}.png)
    add_custom_command(
        OUTPUT ${_preview}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/contact
        COMMAND ${MIRAVEL_ASSET_RUN} $<TARGET_FILE:font_preview>
                --bucket ${MIRAVEL_ASSET_DIR}/${_bucket} --scale ${_scale} --out ${_preview}
        DEPENDS font_preview ${_font_outputs_${_bucket}}
        COMMENT "Font review picture for ${_bucket}"
        VERBATIM)
    list(APPEND _font_outputs ${_preview})
endforeach()

add_custom_target(miravel_font_assets ALL DEPENDS ${_font_outputs})
add_dependencies(miravel_assets miravel_font_assets)
