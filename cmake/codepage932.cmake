# SPDX-License-Identifier: GPL-3.0-or-later
# Sets VERMINAS_CP932_TABLE, the generated table of code page 932 that
# src/formats/codepage932.cpp includes (from <build>/generated).
# Code page 932 is decoded from a table of Windows' mapping that the build
# machine's C library gives (glibc's CP932). The generator runs on the build
# machine, so a cross build gets the same table.
if(CMAKE_CROSSCOMPILING)
  find_program(VERMINAS_HOST_CXX NAMES c++ g++ REQUIRED)
else()
  set(VERMINAS_HOST_CXX ${CMAKE_CXX_COMPILER})
endif()
set(VERMINAS_CP932_TABLE ${CMAKE_BINARY_DIR}/generated/formats/codepage932_table.inc)
add_custom_command(
  OUTPUT ${VERMINAS_CP932_TABLE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated/formats
  COMMAND ${VERMINAS_HOST_CXX} -std=c++17 -O1 -o ${CMAKE_BINARY_DIR}/generated/make-codepage932-table
          ${CMAKE_CURRENT_LIST_DIR}/../tools/make-codepage932-table.cpp
  COMMAND ${CMAKE_BINARY_DIR}/generated/make-codepage932-table ${VERMINAS_CP932_TABLE}
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/../tools/make-codepage932-table.cpp
  COMMENT "Taking code page 932 from the C library")
