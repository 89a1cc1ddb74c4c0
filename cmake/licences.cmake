# SPDX-License-Identifier: GPL-3.0-or-later
# Puts the licences into a package's folder: the program's, the data's, and
# those of the Qt linked into it, with a note naming Qt's exact source.
#   cmake -DSOURCE=<repository> -DSTAGE=<folder> -DQT=<static Qt's prefix>
#         -DPROGRAMS=<"x and y are"> -DPLATFORM=<Qt platform plugin>
#         -DBUILD_SCRIPT=<script that built Qt> [-DEOL=CRLF] -P licences.cmake

function(write_text to text)
  string(REPLACE "\r\n" "\n" text "${text}")
  if(EOL STREQUAL "CRLF")
    string(REPLACE "\n" "\r\n" text "${text}")
  endif()
  file(WRITE "${to}" "${text}")
endfunction()

function(copy_text from to)
  file(READ "${from}" text)
  write_text("${to}" "${text}")
endfunction()

set(lic "${STAGE}/licenses")
file(MAKE_DIRECTORY "${lic}/qt")
copy_text("${SOURCE}/LICENSE" "${lic}/GPL-3.0-or-later.txt")
copy_text("${SOURCE}/data/LICENSE" "${lic}/CC-BY-SA-4.0.txt")
# The Latin face formulas are drawn in, compiled into the program.
copy_text("${SOURCE}/assets/fonts/LICENSE-OFL.txt" "${lic}/OFL-1.1.txt")

# Qt, linked in: its LGPL-3 (which builds on the GPL-3), Debian's copyright file
# and the licences of the libraries bundled in it.
if(NOT EXISTS "${QT}/licenses/LGPL-3.0-only.txt")
  message(FATAL_ERROR "${QT} holds no Qt licences: rebuild it with ${BUILD_SCRIPT}")
endif()
file(GLOB_RECURSE qt_files RELATIVE "${QT}/licenses" "${QT}/licenses/*")
foreach(f ${qt_files})
  get_filename_component(dir "${lic}/qt/${f}" DIRECTORY)
  file(MAKE_DIRECTORY "${dir}")
  copy_text("${QT}/licenses/${f}" "${lic}/qt/${f}")
endforeach()

# The note naming the exact Qt source.
file(READ "${QT}/verminas-qt-build.txt" build)
file(GLOB dsc "${QT}/*.dsc")
file(READ "${dsc}" dsc_text)
string(REGEX MATCH "Checksums-Sha256:\n( [^\n]+\n)+" sums "${dsc_text}")
string(REGEX MATCH "\nVersion: ([^\n]+)" _ "${dsc_text}")
set(version "${CMAKE_MATCH_1}")
get_filename_component(dsc_name "${dsc}" NAME)
write_text("${lic}/qt/SOURCE.txt" "\
Qt in this program
==================

${PROGRAMS} linked
statically with Qt 6.4.2 (Qt Core, Qt Gui, Qt Widgets and the ${PLATFORM}
platform plugin), which is licensed under the GNU Lesser General Public
License version 3 (LGPL-3.0-only.txt in this folder; it adds to the GNU GPL
version 3, GPL-3.0-only.txt). The libraries Qt bundles are listed with their
licences in 3rdparty/ and in debian-copyright.

The Qt used is exactly Debian 12's source package qt6-base, version
${version}: Qt's own 6.4.2 source as Debian repacked it, with Debian's patches.
On Debian 12 it is fetched with

    apt-get source qt6-base=${version}

Its files (${dsc_name}):
${sums}
It was built by ${BUILD_SCRIPT} in the program's source:
${build}
Relinking with another Qt: the program is free software (GPL-3.0-or-later,
../GPL-3.0-or-later.txt) and its whole source, with the script that builds
it against this Qt, is published with it; change the Qt source and run the
script to link the program with your Qt.

このプログラムは Qt 6.4.2 を静的にリンクしています。Qt のライセンスは
GNU LGPL 第 3 版（LGPL-3.0-only.txt）です。使った Qt のソースは Debian 12 の
ソースパッケージ qt6-base ${version} そのものです（上のとおり）。
")

