# SPDX-License-Identifier: GPL-3.0-or-later
# Puts the readme and the licences into the Windows folder:
#   cmake -DSOURCE=<repository> -DSTAGE=<folder> -DQT=<static Qt's prefix> -P package.cmake
# Text files get CR LF, for Notepad on older Windows.
set(EOL CRLF)
set(PROGRAMS "verminas.exe, verminas-check.exe and verminas-text-to-data.exe are")
set(PLATFORM windows)
set(BUILD_SCRIPT scripts/build-windows)
include(${CMAKE_CURRENT_LIST_DIR}/../licences.cmake)
copy_text("${SOURCE}/packaging/windows/README.txt" "${STAGE}/README.txt")

# The uninstaller removes what the installer put there, and nothing else: the
# folder's top-level entries, listed for the installer script.
file(GLOB entries RELATIVE "${STAGE}" "${STAGE}/*")
set(nsh "")
foreach(e ${entries})
  if(IS_DIRECTORY "${STAGE}/${e}")
    string(APPEND nsh "RMDir /r \"$INSTDIR\\${e}\"\n")
  else()
    string(APPEND nsh "Delete \"$INSTDIR\\${e}\"\n")
  endif()
endforeach()
get_filename_component(parent "${STAGE}" DIRECTORY)
file(WRITE "${parent}/uninstall-files.nsh" "${nsh}")
