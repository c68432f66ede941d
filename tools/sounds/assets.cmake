# The sound effects: art/sounds/NAME.sound becomes assets/sound/NAME.ogg (bucket-free).
# One command per sound, so editing a recipe re-synthesises only that sound.

file(GLOB _sound_recipes CONFIGURE_DEPENDS ${MIRAVEL_ART_DIR}/sounds/*.sound)
set(_sound_outputs)
foreach(_recipe IN LISTS _sound_recipes)
    get_filename_component(_name ${_recipe} NAME_WE)
    set(_ogg ${MIRAVEL_ASSET_DIR}/sound/${_name}.ogg)
    add_custom_command(
        OUTPUT ${_ogg}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${MIRAVEL_ASSET_DIR}/sound
        COMMAND ${MIRAVEL_ASSET_RUN} $<TARGET_FILE:sound_synth> --recipe ${_recipe} --out ${_ogg}
        DEPENDS sound_synth ${_recipe}
        COMMENT "Synthesising sound ${_name}"
        VERBATIM)
    list(APPEND _sound_outputs ${_ogg})
endforeach()

add_custom_target(miravel_sound_assets ALL DEPENDS ${_sound_outputs})
add_dependencies(miravel_assets miravel_sound_assets)
