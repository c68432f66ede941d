# The burst textures, per resolution bucket.

set(_particle_outputs)
foreach(_bucket _scale IN ZIP_LISTS MIRAVEL_ASSET_BUCKETS MIRAVEL_ASSET_SCALES)
    set(_dir ${MIRAVEL_ASSET_DIR}/${_bucket})
    set(_pngs)
    foreach(_burst IN ITEMS explode firework magic_in magic_out)
        list(APPEND _pngs ${_dir}/particle_${_burst}.png)
    endforeach()
    add_custom_command(
        OUTPUT ${_pngs}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${_dir}
        COMMAND ${MIRAVEL_ASSET_RUN} $<TARGET_FILE:particle_maker> textures --scale ${_scale}
                --out ${_dir}
        DEPENDS particle_maker
        COMMENT "Painting particle textures for ${_bucket}"
        VERBATIM)
    list(APPEND _particle_outputs ${_pngs})
endforeach()

add_custom_target(miravel_particle_assets ALL DEPENDS ${_particle_outputs})
add_dependencies(miravel_assets miravel_particle_assets)
