# SPDX-License-Identifier: GPL-3.0-or-later
# Installation and the Debian package.
#
#   <prefix>/lib/verminas/verminas, verminas-check   the programs
#   <prefix>/lib/verminas/{器具,説明,音声}             their data, beside them
#   <prefix>/lib/verminas/fonts                      IPA Mincho and its licence (not in the .deb)
#   <prefix>/bin/verminas, verminas-check            links into lib/verminas
#   <prefix>/bin/verminas-text-to-data               the teachers' text converter
#   <prefix>/share/{applications,icons,metainfo}     desktop entry, icon, AppStream
#
# The programs find their data beside the executable itself; the link in bin
# resolves to lib/verminas (the running executable's path is the real one).

set(VERMINAS_APP_ID "jp.verminas.verminas" CACHE STRING "Desktop and AppStream id")
set(VERMINAS_SCREENSHOT_URL "https://verminas.example/screenshots/menu.png" CACHE STRING
    "Web address of docs/menu.png, for the AppStream screenshot (AppStream takes web addresses only)")
set(VERMINAS_LIBDIR lib/verminas)

# A relative link <prefix>/bin/<name> -> ../lib/verminas/<name>, made at
# configure time and installed as a link, so it is right under any prefix and
# inside the package.
function(verminas_install_link name)
  set(link ${CMAKE_BINARY_DIR}/install-links/${name})
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/install-links)
  file(CREATE_LINK ../${VERMINAS_LIBDIR}/${name} ${link} SYMBOLIC)
  install(FILES ${link} DESTINATION bin)
endfunction()

install(TARGETS verminas RUNTIME DESTINATION ${VERMINAS_LIBDIR})
verminas_install_link(verminas)
# The data folders are made by the build (the texts are converted), so they are taken from there.
install(DIRECTORY ${CMAKE_BINARY_DIR}/器具 ${CMAKE_BINARY_DIR}/説明 ${CMAKE_BINARY_DIR}/音声
        DESTINATION ${VERMINAS_LIBDIR})
install(PROGRAMS ${CMAKE_SOURCE_DIR}/tools/text-to-data DESTINATION bin RENAME verminas-text-to-data)
# Used only where no Japanese Mincho is installed. The .deb leaves it out: it
# depends on fonts-ipafont-mincho, which installs the very same faces.
install(DIRECTORY ${CMAKE_BINARY_DIR}/fonts DESTINATION ${VERMINAS_LIBDIR} COMPONENT carried-fonts)

install(FILES ${CMAKE_SOURCE_DIR}/packaging/verminas.desktop
        DESTINATION share/applications RENAME ${VERMINAS_APP_ID}.desktop)
foreach(size 16 32 48 64 128 256)
  install(FILES ${CMAKE_SOURCE_DIR}/assets/icon/verminas-${size}.png
          DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME verminas.png)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/assets/icon/verminas.svg DESTINATION share/icons/hicolor/scalable/apps)
configure_file(${CMAKE_SOURCE_DIR}/packaging/verminas.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/packaging/${VERMINAS_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${VERMINAS_APP_ID}.metainfo.xml DESTINATION share/metainfo)
# Licences: the code under GPL-3.0-or-later, the pictures, texts and sounds under CC BY-SA 4.0.
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright DESTINATION share/doc/verminas)
install(FILES ${CMAKE_SOURCE_DIR}/data/LICENSE DESTINATION share/doc/verminas RENAME CC-BY-SA-4.0)
install(FILES ${CMAKE_SOURCE_DIR}/assets/fonts/LICENSE-OFL.txt DESTINATION share/doc/verminas RENAME OFL-1.1)

# The Debian package: `cpack -G DEB` in the build folder, after building.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME verminas)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "chemistry laboratory apparatus trainer for Japanese pupils")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "ヴェルミナス (Verminas) teaches the names and uses of forty pieces of chemistry\n"
    "laboratory apparatus: an explanation screen with pictures and texts, a\n"
    "drag-and-drop drill, and four experimental set-ups whose parts are named under\n"
    "the pointer. Japanese user interface. Includes verminas-check, which checks\n"
    "the data files a teacher has replaced, and verminas-text-to-data, which\n"
    "converts a UTF-8 text into the form the program reads.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Verminas developers")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
# The Qt libraries (with their platform and image plugins, which Debian packs
# with them) come from the executables' own links; the faces the screens are
# designed in are named here. PulseAudio's client library is loaded only when
# the drill plays, and without it the drill is silent: recommended, as on
# every desktop it is there.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-mincho")
# Everything but the carried fonts (the rules without a component of their own).
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};verminas;Unspecified;/")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libpulse0")
include(CPack)
