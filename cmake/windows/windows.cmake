# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows build (cross-compiled with MinGW-w64 against a static Qt; see
# scripts/build-windows): static programs, the teachers' text converter as an
# .exe, the tests run under wine, and the two packages a teacher downloads:
#
#   verminas-win64.zip    the folder ヴェルミナス/ to unzip anywhere and run
#   verminas-setup.exe    an installer for the current user (no administrator)
#
# Both hold the same folder:
#   verminas.exe, verminas-check.exe, verminas-text-to-data.exe
#   器具/ 説明/ 音声/          the data, replaceable as on Linux
#   fonts/                   IPA Mincho and its licence, used where the design's faces are missing
#   README.txt               for teachers, in Japanese
#   licenses/                the program's and its data's licences, Qt's LGPL-3
#                            and a note naming the exact Qt source

# Without -static the programs need libgcc_s_seh-1.dll and libstdc++-6.dll.
add_link_options(-static)

set(VERMINAS_PACKAGE_FOLDER "ヴェルミナス")
set(VERMINAS_STAGE ${CMAKE_BINARY_DIR}/package/${VERMINAS_PACKAGE_FOLDER})
set(VERMINAS_ZIP ${CMAKE_BINARY_DIR}/verminas-win64.zip)
set(VERMINAS_INSTALLER ${CMAKE_BINARY_DIR}/verminas-setup.exe)
find_program(VERMINAS_STRIP x86_64-w64-mingw32-strip REQUIRED)
find_program(VERMINAS_MAKENSIS makensis REQUIRED)
find_program(VERMINAS_CONVERT convert REQUIRED)

# The rest needs the program's targets: it runs at the end of the top folder.
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL verminas_windows_targets)

function(verminas_windows_targets)
  set(win ${CMAKE_SOURCE_DIR}/packaging/windows)

  # A window program (no console), with its icon and version.
  set(ico ${CMAKE_BINARY_DIR}/verminas.ico)
  set(sizes 16 32 48 64 128 256)
  list(TRANSFORM sizes REPLACE "(.+)" "${CMAKE_SOURCE_DIR}/assets/icon/verminas-\\1.png" OUTPUT_VARIABLE pngs)
  add_custom_command(OUTPUT ${ico} COMMAND ${VERMINAS_CONVERT} ${pngs} ${ico} DEPENDS ${pngs}
                     COMMENT "The program's icon")
  configure_file(${win}/verminas.rc.in ${CMAKE_BINARY_DIR}/verminas.rc @ONLY)
  set_source_files_properties(${CMAKE_BINARY_DIR}/verminas.rc PROPERTIES OBJECT_DEPENDS ${ico})
  target_sources(verminas PRIVATE ${CMAKE_BINARY_DIR}/verminas.rc)
  set_target_properties(verminas PROPERTIES WIN32_EXECUTABLE ON)

  # Windows has no iconv in the shell: the converter is a program of its own.
  add_executable(verminas-text-to-data ${CMAKE_SOURCE_DIR}/check/text_to_data_windows.cpp)
  target_compile_options(verminas-text-to-data PRIVATE -Wall -Wextra)
  target_link_options(verminas-text-to-data PRIVATE -municode)

  # The folder both packages hold.
  set(qt_notes ${QT6_INSTALL_PREFIX})
  set(stamp ${CMAKE_BINARY_DIR}/package.stamp)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${CMAKE_BINARY_DIR}/package
    COMMAND ${CMAKE_COMMAND} -E make_directory ${VERMINAS_STAGE}/licenses/qt
    COMMAND ${VERMINAS_STRIP} -o ${VERMINAS_STAGE}/verminas.exe $<TARGET_FILE:verminas>
    COMMAND ${VERMINAS_STRIP} -o ${VERMINAS_STAGE}/verminas-check.exe $<TARGET_FILE:verminas-check>
    COMMAND ${VERMINAS_STRIP} -o ${VERMINAS_STAGE}/verminas-text-to-data.exe $<TARGET_FILE:verminas-text-to-data>
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_BINARY_DIR}/器具 ${VERMINAS_STAGE}/器具
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_BINARY_DIR}/説明 ${VERMINAS_STAGE}/説明
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_BINARY_DIR}/音声 ${VERMINAS_STAGE}/音声
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_BINARY_DIR}/fonts ${VERMINAS_STAGE}/fonts
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR} -DSTAGE=${VERMINAS_STAGE} -DQT=${qt_notes}
            -P ${CMAKE_SOURCE_DIR}/cmake/windows/package.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS verminas verminas-check verminas-text-to-data verminas_data verminas_fonts
            ${CMAKE_SOURCE_DIR}/cmake/windows/package.cmake ${CMAKE_SOURCE_DIR}/cmake/licences.cmake ${win}/README.txt
            ${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_SOURCE_DIR}/data/LICENSE
    COMMENT "Gathering the Windows folder ${VERMINAS_PACKAGE_FOLDER}")

  # CMake writes the names' UTF-8 flag only under a UTF-8 locale; Debian's zip
  # never does, and Explorer then garbles 器具, 説明 and 音声.
  add_custom_command(
    OUTPUT ${VERMINAS_ZIP}
    COMMAND ${CMAKE_COMMAND} -E rm -f ${VERMINAS_ZIP}
    COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8
            ${CMAKE_COMMAND} -E tar cf ${VERMINAS_ZIP} --format=zip ${VERMINAS_PACKAGE_FOLDER}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/package
    DEPENDS ${stamp}
    COMMENT "verminas-win64.zip")

  add_custom_command(
    OUTPUT ${VERMINAS_INSTALLER}
    COMMAND ${VERMINAS_MAKENSIS} -V2 -INPUTCHARSET UTF8
            -DSTAGE=${VERMINAS_STAGE} -DOUTFILE=${VERMINAS_INSTALLER} -DVERSION=${PROJECT_VERSION}
            -DICON=${ico} ${win}/installer.nsi
    DEPENDS ${stamp} ${win}/installer.nsi ${ico}
    COMMENT "verminas-setup.exe")

  add_custom_target(verminas_packages ALL DEPENDS ${VERMINAS_ZIP} ${VERMINAS_INSTALLER})

  # Screen pictures are rendered on Linux (tools/shots); the Windows ones come from the wine tests.
  if(TARGET verminas-shots)
    set_target_properties(verminas-shots PROPERTIES EXCLUDE_FROM_ALL ON)
  endif()
endfunction()
