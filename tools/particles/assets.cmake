# The burst textures, per resolution bucket.
if(NOT DEFINED MIRAVEL_ASSET_DIR)
    set(MIRAVEL_ASSET_DIR ${PROJECT_BINARY_DIR}/assets)
endif()

set(_particle_outputs)
foreach(_bucket_scale IN ITEMS "mdpi:1" "hdpi:2" "xhdpi:4")
    string(REPLACE ":" ";" _bs ${_bucket_scale})
    list(GET _bs 0 _bucket)
    list(GET _bs 1 _scale)
    set(_dir ${MIRAVEL_ASSET_DIR}/${_bucket})
    set(_pngs)
    foreach(_burst IN ITEMS explode firework magic_in magic_out)
        list(APPEND _pngs ${_dir}/particle_${_burst}.png)
    endforeach()
    add_custom_command(
        OUTPUT ${_pngs}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${_dir}
        COMMAND particle_maker textures --scale ${_scale} --out ${_dir}
        DEPENDS particle_maker
        COMMENT "Painting particle textures for ${_bucket}"
        VERBATIM)
    list(APPEND _particle_outputs ${_pngs})
endforeach()

add_custom_target(miravel_particle_assets ALL DEPENDS ${_particle_outputs})
if(TARGET miravel_assets)
    add_dependencies(miravel_assets miravel_particle_assets)
endif()
