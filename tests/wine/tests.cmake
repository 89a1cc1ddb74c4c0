# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows build's tests, under wine on Xvfb (tests/wine/*.sh):
#   wine_test_*   the QtTest suites marked WINE in tests/CMakeLists.txt, built
#                 for Windows with the offscreen platform linked in
#   wine_unzip    verminas-win64.zip unzipped as a teacher would, and checked
#                 with the installer
#   wine_e2e_*    tests/e2e's scripts against verminas.exe from that zip
# They share one wine prefix and run one at a time.
set(wine ${CMAKE_CURRENT_SOURCE_DIR}/wine)
set(wine_env "VERMINAS_WINE_BUILD=${CMAKE_BINARY_DIR}")
foreach(name IN LISTS VERMINAS_WINE_TESTS)
  add_executable(${name} ${name}.cpp)
  target_link_libraries(${name} PRIVATE verminas_testsupport)
  qt_import_plugins(${name} INCLUDE Qt6::QOffscreenIntegrationPlugin)
  add_dependencies(${name} verminas_data)
  add_test(NAME wine_${name} COMMAND bash ${wine}/run.sh $<TARGET_FILE:${name}>)
  set_tests_properties(wine_${name} PROPERTIES ENVIRONMENT "${wine_env}" TIMEOUT 600 RUN_SERIAL ON)
endforeach()

set(unzipped ${CMAKE_BINARY_DIR}/unzipped)
add_test(NAME wine_unzip COMMAND bash ${wine}/unzip.sh ${VERMINAS_ZIP} ${VERMINAS_INSTALLER} ${unzipped})
set_tests_properties(wine_unzip PROPERTIES FIXTURES_SETUP wine_program TIMEOUT 120)

set(program ${unzipped}/${VERMINAS_PACKAGE_FOLDER}/verminas.exe)
set(shots "${wine_env};E2E_SHOTS=${CMAKE_BINARY_DIR}/windows-shots")
foreach(script menu explanation explanation_missing drill experiments fullscreen)
  add_test(NAME wine_e2e_${script} COMMAND bash ${wine}/e2e.sh ${CMAKE_CURRENT_SOURCE_DIR}/e2e/e2e_${script}.sh ${program})
  set_tests_properties(wine_e2e_${script} PROPERTIES ENVIRONMENT "${wine_env}" TIMEOUT 600 RUN_SERIAL ON
                       FIXTURES_REQUIRED wine_program)
endforeach()
# The screens as a teacher sees them, kept in windows-shots/ (docs/windows/ holds a copy).
add_test(NAME wine_e2e_shots COMMAND bash ${wine}/e2e.sh ${wine}/e2e_shots.sh ${program})
set_tests_properties(wine_e2e_shots PROPERTIES ENVIRONMENT "${shots}" TIMEOUT 600 RUN_SERIAL ON
                     FIXTURES_REQUIRED wine_program)

add_test(NAME wine_tools COMMAND bash ${wine}/tools.sh ${unzipped}/${VERMINAS_PACKAGE_FOLDER})
set_tests_properties(wine_tools PROPERTIES ENVIRONMENT "${wine_env}" TIMEOUT 300 RUN_SERIAL ON
                     FIXTURES_REQUIRED wine_program)
