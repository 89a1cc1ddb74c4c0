# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the site's service worker (web/sw.js) with the build's version and
# the program files it keeps, once verminas.wasm is linked. The version is a
# hash of those files and of the worker itself: an unchanged build writes the
# same sw.js, and the browsers fetch nothing anew.
#   cmake -DSITE=<site folder> -DTEMPLATE=web/sw.js -P cmake/web-offline.cmake
file(GLOB files LIST_DIRECTORIES false RELATIVE ${SITE} ${SITE}/* ${SITE}/icons/* ${SITE}/hidpi/* ${SITE}/hidpi/*/*)
list(SORT files)
set(program "")
file(SHA256 ${TEMPLATE} hashes)
foreach(f IN LISTS files)
  # not the program: the worker, the data's list, precompressed copies
  if(f MATCHES "^(sw\\.js|files\\.txt)$" OR f MATCHES "\\.(gz|br)$")
    continue()
  endif()
  file(SHA256 ${SITE}/${f} hash)
  string(APPEND hashes " ${f} ${hash}")
  # fetched only on some displays, kept at first use; in the version all the same
  if(NOT f MATCHES "^hidpi/.*\\.png$")
    list(APPEND program "'${f}'")
  endif()
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 version)
list(JOIN program ", " program)

file(READ ${TEMPLATE} worker)
foreach(line "const version = '[^']*';" "const program = \\[[^]\n]*\\];")
  if(NOT worker MATCHES "${line}")
    message(FATAL_ERROR "${TEMPLATE}: no line like ${line}")
  endif()
endforeach()
string(REGEX REPLACE "const version = '[^']*';" "const version = '${version}';" worker "${worker}")
string(REGEX REPLACE "const program = \\[[^]\n]*\\];" "const program = [${program}];" worker "${worker}")
file(WRITE ${SITE}/sw.js.new "${worker}")
file(COPY_FILE ${SITE}/sw.js.new ${SITE}/sw.js ONLY_IF_DIFFERENT)
file(REMOVE ${SITE}/sw.js.new)
message(STATUS "Service worker: version ${version}")
