# Lays out the site from what the build linked (cmake -P, from host/web/CMakeLists.txt):
# the page as index.html, the programs, the manifest and its icons, the table of first
# deals, and the service worker, which carries the build's version
# (a hash of every other file) and the list of files it keeps for offline play. Files
# that did not change are left as they were; anything else in the folder goes.
cmake_policy(VERSION 3.25)
foreach(needed OUT_DIR SITE_DIR SOURCE_DIR ICON_DIR FIRST_DEALS)
  if(NOT DEFINED ${needed})
    message(FATAL_ERROR "lay_out_site.cmake needs -D${needed}=...")
  endif()
endforeach()

# site name -> where it comes from
set(files
  "index.html=${OUT_DIR}/twofold.html"
  "twofold.js=${OUT_DIR}/twofold.js"
  "twofold.wasm=${OUT_DIR}/twofold.wasm"
  "twofold.data=${OUT_DIR}/twofold.data"
  "twofold-solve.js=${OUT_DIR}/twofold-solve.js"
  "twofold-solve.wasm=${OUT_DIR}/twofold-solve.wasm"
  "manifest.webmanifest=${SOURCE_DIR}/manifest.webmanifest"
  "icon-32.png=${ICON_DIR}/32x32/twofold.png"
  "icon-192.png=${ICON_DIR}/192x192/twofold.png"
  "icon-512.png=${ICON_DIR}/512x512/twofold.png"
  "first_deals.txt=${FIRST_DEALS}")

file(MAKE_DIRECTORY ${SITE_DIR})
set(names)
set(hashed "")
foreach(entry ${files})
  string(REGEX MATCH "^[^=]+" name "${entry}")
  string(REGEX REPLACE "^[^=]+=" "" from "${entry}")
  file(COPY_FILE ${from} ${SITE_DIR}/${name} ONLY_IF_DIFFERENT)
  file(SHA256 ${SITE_DIR}/${name} digest)
  string(APPEND hashed "${name} ${digest}\n")
  list(APPEND names ${name})
endforeach()

string(SHA256 version "${hashed}")
string(SUBSTRING ${version} 0 16 version)
# The page itself is asked for by the folder's address, "./".
set(cached "'./'")
foreach(name ${names})
  if(NOT name STREQUAL "index.html")
    string(APPEND cached ", './${name}'")
  endif()
endforeach()
set(TWOFOLD_SITE_VERSION ${version})
set(TWOFOLD_SITE_FILES ${cached})
configure_file(${SOURCE_DIR}/service_worker.js ${SITE_DIR}/sw.js @ONLY)
list(APPEND names sw.js)

file(GLOB present RELATIVE ${SITE_DIR} ${SITE_DIR}/*)
foreach(name ${present})
  if(NOT name IN_LIST names)
    file(REMOVE_RECURSE ${SITE_DIR}/${name})
  endif()
endforeach()
