# make install and make package: the program, its manual page, the examples
# and a Debian package of the same files.
include(GNUInstallDirs)

install(TARGETS movra RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES docs/movra.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES examples/MOVRA.ENV examples/demo.npc DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)
install(FILES docs/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(MOVRA_MAINTAINER "Movra maintainers <maintainers@movra.example>"
    CACHE STRING "The Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME movra)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor for videotex picture scripts")
set(CPACK_PACKAGE_CONTACT ${MOVRA_MAINTAINER})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${MOVRA_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The program loads libSDL2 (when the window first opens), libedit (at a
# terminal) and libpng (for the first picture) with dlopen, out of sight of
# the automatic dependencies; see src/platform/sdl_library.hpp,
# terminal_libedit.hpp and png_encoder.hpp.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-2.0-0, libedit2, libpng16-16")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Movra edits picture scripts: plain text files of videotex picture commands.
It is a line editor with a colon prompt and a drawing editor on a 640 x 400,
16-colour screen shown in an SDL2 window (or kept in memory for batch
rendering to PNG), over one text buffer.")
include(CPack)
