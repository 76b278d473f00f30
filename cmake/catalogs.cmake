# The message catalogs of po/: each LANG.po compiled with msgfmt (through
# tools/build_catalog.sh) into locale/LANG/LC_MESSAGES/movra.mo beside the
# program, where it looks first, and installed under share/locale.
find_program(MOVRA_MSGFMT msgfmt REQUIRED)
find_program(MOVRA_MSGCONV msgconv REQUIRED)
file(GLOB MOVRA_PO_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/po/*.po)
set(MOVRA_CATALOGS "")
foreach(po ${MOVRA_PO_FILES})
    get_filename_component(language ${po} NAME_WE)
    set(mo ${CMAKE_BINARY_DIR}/locale/${language}/LC_MESSAGES/movra.mo)
    add_custom_command(OUTPUT ${mo}
        COMMAND ${PROJECT_SOURCE_DIR}/tools/build_catalog.sh ${po} ${mo}
        DEPENDS ${po} ${PROJECT_SOURCE_DIR}/tools/build_catalog.sh
        COMMENT "Compiling the ${language} catalog")
    list(APPEND MOVRA_CATALOGS ${mo})
    install(FILES ${mo} DESTINATION ${CMAKE_INSTALL_LOCALEDIR}/${language}/LC_MESSAGES)
endforeach()
add_custom_target(movra_catalogs ALL DEPENDS ${MOVRA_CATALOGS})
add_dependencies(movra movra_catalogs)
