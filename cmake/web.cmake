# SPDX-License-Identifier: GPL-3.0-or-later
# The browser build: the program as a site of static files in site/, with the
# data folders and the faces beside it as plain files that the page fetches
# at start (web/start.js), so that a teacher replaces them on the server as
# beside the desktop program.
set(VERMINAS_SITE ${CMAKE_BINARY_DIR}/site)
set_target_properties(verminas PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${VERMINAS_SITE})

# The error boundary catches the file helpers' typed error. Qt's own link
# options turn catching off; a flag among the libraries comes after them.
target_compile_options(verminas_core PRIVATE -fexceptions)
target_link_libraries(verminas PRIVATE -sDISABLE_EXCEPTION_CATCHING=0)
target_link_options(verminas PRIVATE
  "SHELL:-s INITIAL_MEMORY=64MB"
  # The page writes the fetched files into the program's file system.
  "SHELL:-s EXPORTED_RUNTIME_METHODS=UTF16ToString,stringToUTF16,FS,addRunDependency,removeRunDependency"
  "SHELL:-s FORCE_FILESYSTEM=1"
  -Oz)

# Qt's platform for the page carries three Latin faces (1 MB) to fall back on.
# Every text here is drawn in the faces the page fetches: they stay out.
set_target_properties(Qt6::QWasmIntegrationPlugin_resources_1 PROPERTIES IMPORTED_OBJECTS_RELEASE "" IMPORTED_OBJECTS "")
# So do the styles' stock pictures (0.3 MB): the one the page shows, the
# message box's icon, is drawn in src/platform/web.cpp.
set_target_properties(Qt6::Widgets_resources_1 PROPERTIES IMPORTED_OBJECTS_RELEASE "" IMPORTED_OBJECTS "")

# The page (its own loader, web/start.js, in place of Qt's), and what it fetches.
set(VERMINAS_FONTS /usr/share/fonts/opentype/ipafont-mincho/ipam.ttf
                   /usr/share/fonts/opentype/ipafont-mincho/ipamp.ttf)
set(VERMINAS_FONT_LICENCE /usr/share/doc/fonts-ipafont-mincho/copyright)
file(GLOB VERMINAS_PAGE CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/*)
verminas_place_data(${VERMINAS_SITE} VERMINAS_DATA_COMMANDS VERMINAS_DATA_INPUTS)

# The faces, cut apart from the rest of the site: the school collection holds
# the kanji of the program's strings and texts, so a changed source re-cuts
# them, and only them.
set(VERMINAS_FACES_DIR ${CMAKE_BINARY_DIR}/faces)
set(VERMINAS_FACES ${VERMINAS_FACES_DIR}/verminas-mincho.ttc ${VERMINAS_FACES_DIR}/verminas-mincho-school.ttc
                   ${VERMINAS_FACES_DIR}/verminas-mincho-school.txt)
file(GLOB_RECURSE VERMINAS_STRINGS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/src/*.h
                                                     ${CMAKE_SOURCE_DIR}/data/texts/*.txt)
add_custom_command(
  OUTPUT ${VERMINAS_FACES}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${VERMINAS_FACES_DIR}
  COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/tools/web-fonts ${VERMINAS_FACES_DIR} ${VERMINAS_FONTS}
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/web-fonts ${VERMINAS_STRINGS} ${VERMINAS_FONTS}
  COMMENT "Cutting the faces for the page"
  VERBATIM)
set(VERMINAS_SITE_STAMP ${CMAKE_BINARY_DIR}/site.stamp)
add_custom_command(
  OUTPUT ${VERMINAS_SITE_STAMP}
  ${VERMINAS_DATA_COMMANDS}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${VERMINAS_SITE}/fonts
  COMMAND ${CMAKE_COMMAND} -E make_directory ${VERMINAS_SITE}/fonts
  COMMAND ${CMAKE_COMMAND} -E copy ${VERMINAS_FACES} ${VERMINAS_SITE}/fonts/
  COMMAND ${CMAKE_COMMAND} -E copy ${VERMINAS_FONT_LICENCE} ${VERMINAS_SITE}/fonts/LICENSE-IPA.txt
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/packaging/web/fonts-README.txt ${VERMINAS_SITE}/fonts/README.txt
  COMMAND ${CMAKE_COMMAND} -E copy ${VERMINAS_PAGE} ${VERMINAS_SITE}/
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${VERMINAS_SITE}/licenses
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR} -DSTAGE=${VERMINAS_SITE} -DQT=${QT6_INSTALL_PREFIX}
          "-DPROGRAMS=verminas.wasm and verminas.js are" -DPLATFORM=wasm -DBUILD_SCRIPT=scripts/build-web
          -P ${CMAKE_SOURCE_DIR}/cmake/licences.cmake
  # What the page fetches at start: every file of the four folders. The page
  # itself fetches the school faces in the place of the full ones when it can.
  COMMAND bash -c "cd '${VERMINAS_SITE}' && find 器具 説明 音声 fonts -type f -name '*.*' ! -name 'LICENSE*' ! -name 'README*' ! -name '*-school.*' | LC_ALL=C sort >files.txt"
  COMMAND ${CMAKE_COMMAND} -E touch ${VERMINAS_SITE_STAMP}
  DEPENDS ${VERMINAS_DATA_INPUTS} ${VERMINAS_PAGE} ${VERMINAS_FACES}
          ${CMAKE_SOURCE_DIR}/packaging/web/fonts-README.txt ${CMAKE_SOURCE_DIR}/cmake/licences.cmake
          ${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_SOURCE_DIR}/data/LICENSE
  COMMENT "Placing the page, the data folders and the faces in the site"
  VERBATIM)
# The larger renderings of the built-in pictures, as files the page fetches
# one by one when a screen first needs them, and their list (index.txt), so
# that it asks only for those there are.
set(VERMINAS_RENDERING_FILES "")
set(VERMINAS_RENDERING_INDEX "")
foreach(png IN LISTS VERMINAS_RENDERINGS)
  file(RELATIVE_PATH name ${CMAKE_SOURCE_DIR}/assets ${png})
  add_custom_command(OUTPUT ${VERMINAS_SITE}/${name}
    COMMAND ${CMAKE_COMMAND} -E copy ${png} ${VERMINAS_SITE}/${name}
    DEPENDS ${png} VERBATIM)
  list(APPEND VERMINAS_RENDERING_FILES ${VERMINAS_SITE}/${name})
  string(APPEND VERMINAS_RENDERING_INDEX "${name}\n")
endforeach()
file(GENERATE OUTPUT ${VERMINAS_SITE}/hidpi/index.txt CONTENT "${VERMINAS_RENDERING_INDEX}")

add_custom_target(verminas_site ALL DEPENDS ${VERMINAS_SITE_STAMP} ${VERMINAS_RENDERING_FILES})
add_dependencies(verminas verminas_site)

# Offline and installing to the home screen: the icons, and the service
# worker written with the build's version once the program is linked.
file(GLOB VERMINAS_ICONS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/icons/*.png)
set(VERMINAS_OFFLINE_STAMP ${CMAKE_BINARY_DIR}/offline.stamp)
add_custom_command(
  OUTPUT ${VERMINAS_OFFLINE_STAMP}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${VERMINAS_SITE}/icons
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/web/icons ${VERMINAS_SITE}/icons
  COMMAND ${CMAKE_COMMAND} -DSITE=${VERMINAS_SITE} -DTEMPLATE=${CMAKE_SOURCE_DIR}/web/sw.js
          -P ${CMAKE_SOURCE_DIR}/cmake/web-offline.cmake
  COMMAND ${CMAKE_COMMAND} -E touch ${VERMINAS_OFFLINE_STAMP}
  DEPENDS verminas ${VERMINAS_SITE_STAMP} ${VERMINAS_ICONS} ${CMAKE_SOURCE_DIR}/web/sw.js
          ${CMAKE_SOURCE_DIR}/cmake/web-offline.cmake
  COMMENT "Writing the service worker with the build's version"
  VERBATIM)
add_custom_target(verminas_offline ALL DEPENDS ${VERMINAS_OFFLINE_STAMP})
