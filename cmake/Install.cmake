# Installing: `cmake --install build/dev --prefix DIR` lays the game out as a desktop
# application under DIR, by GNUInstallDirs:
#   bin/miravel                                      the game
#   share/miravel/                                   its assets (<build>/assets/)
#   share/applications/org.miravel.Miravel.desktop   the menu entry
#   share/metainfo/org.miravel.Miravel.metainfo.xml  AppStream metainfo for software centres
#   share/icons/hicolor/<N>x<N>/apps/org.miravel.Miravel.png   the icon in every size
#   share/doc/miravel/                               the game's licence and its fonts'
# The installed game finds its assets from its own folder (Classes/shell/AssetRoot), so the
# prefix is chosen at install time, not when building.

set(MIRAVEL_INSTALL_ASSET_DIR ${CMAKE_INSTALL_DATADIR}/miravel)
file(RELATIVE_PATH _assets_from_binary ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_DATADIR}/miravel)
if(IS_ABSOLUTE ${CMAKE_INSTALL_BINDIR} OR IS_ABSOLUTE ${CMAKE_INSTALL_DATADIR})
    message(WARNING "An absolute CMAKE_INSTALL_BINDIR or CMAKE_INSTALL_DATADIR ties the "
                    "installed game to that path: its assets are looked for at "
                    "<binary folder>/${_assets_from_binary}")
endif()
set_source_files_properties(${PROJECT_SOURCE_DIR}/Classes/shell/AssetRoot.cpp
    TARGET_DIRECTORY miravel_game
    PROPERTIES COMPILE_DEFINITIONS MIRAVEL_INSTALLED_ASSETS="${_assets_from_binary}")

install(TARGETS miravel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${MIRAVEL_ASSET_DIR}/ DESTINATION ${MIRAVEL_INSTALL_ASSET_DIR})
install(DIRECTORY ${MIRAVEL_ICON_DIR}/
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${MIRAVEL_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${MIRAVEL_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/art/fonts/LICENSE.LeagueSpartan.txt
              ${PROJECT_SOURCE_DIR}/art/fonts/LICENSE.ComicNeue.txt
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
