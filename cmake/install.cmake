# The game as a desktop program: its icon, drawn from recipes like the other pictures, and
# the install rules: the program, the data folder under share/quillmoor, the desktop entry,
# the AppStream metainfo, the icon in the hicolor theme and the man page.
set(QUILLMOOR_APP_ID com.corvalunegames.quillmoor)
set(QUILLMOOR_HOMEPAGE "https://corvalunegames.example/quillmoor/" CACHE STRING
    "The game's web page, ending in /; the metainfo's screenshots lie in its screenshots/")

set(ICON_SOURCES ${CMAKE_SOURCE_DIR}/assets/icons)
set(ICON_SIZES 48 128 256)
set(ICON_PICTURES)
foreach(size ${ICON_SIZES})
    set(picture ${QUILLMOOR_DATA_DIR}/icons/icon${size}.png)
    add_custom_command(OUTPUT ${picture}
        COMMAND quillmoor-paint ${ICON_SOURCES}/icon${size}.paint ${picture}
        DEPENDS ${ICON_SOURCES}/icon${size}.paint ${ICON_SOURCES}/quillmoor.svg quillmoor-paint
        COMMENT "icons/icon${size}.png")
    list(APPEND ICON_PICTURES ${picture})
endforeach()
add_custom_target(quillmoor_icons ALL DEPENDS ${ICON_PICTURES})
add_dependencies(quillmoor_data quillmoor_icons)

set(METAINFO ${CMAKE_BINARY_DIR}/dist/${QUILLMOOR_APP_ID}.metainfo.xml)
configure_file(${CMAKE_SOURCE_DIR}/dist/${QUILLMOOR_APP_ID}.metainfo.xml.in ${METAINFO} @ONLY)

install(TARGETS quillmoor RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${QUILLMOOR_DATA_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/quillmoor/data)
install(FILES ${CMAKE_SOURCE_DIR}/dist/${QUILLMOOR_APP_ID}.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size ${ICON_SIZES})
    install(FILES ${QUILLMOOR_DATA_DIR}/icons/icon${size}.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
        RENAME ${QUILLMOOR_APP_ID}.png)
endforeach()
install(FILES ${ICON_SOURCES}/quillmoor.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
    RENAME ${QUILLMOOR_APP_ID}.svg)
install(FILES ${CMAKE_SOURCE_DIR}/dist/quillmoor.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
