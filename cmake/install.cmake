# Installing the game as a desktop game: `cmake --install build --prefix P` gives
#   P/bin/twofold                      the launcher on the PATH (/usr/games under /usr)
#   P/bin/twofold-replay               the replay tool (likewise)
#   P/bin/twofold-solve                the solver (likewise)
#   P/libexec/twofold/                 the game itself, the play-directory setup and a
#                                      link to the solver
#   P/share/twofold/data/              the data files of its first start
#   P/share/applications/twofold.desktop   its Exec the launcher's absolute path
#   P/share/metainfo/ID.metainfo.xml   the AppStream description
#   P/share/icons/hicolor/NxN/apps/twofold.png
#   P/share/man/man6/twofold.6.gz, P/share/man/man1/twofold-replay.1.gz, twofold-solve.1.gz
#   P/share/doc/twofold/               copyright and changelog
# The launcher finds the rest relative to itself, so the tree may be moved; the desktop
# entry then names the launcher where it was installed.
include(GNUInstallDirs)

# The icon files, made from the same picture the window shows.
add_executable(twofold_icon ${CMAKE_SOURCE_DIR}/tools/icon/icon_tool.cpp)
target_include_directories(twofold_icon PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(twofold_icon PRIVATE twofold_host_output PNG::PNG)
set(TWOFOLD_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
set(TWOFOLD_ICON_SIZES 32x32 64x64 128x128 256x256)
set(TWOFOLD_ICON_FILES)
foreach(size ${TWOFOLD_ICON_SIZES})
  list(APPEND TWOFOLD_ICON_FILES ${TWOFOLD_ICON_DIR}/${size}/twofold.png)
endforeach()
add_custom_command(OUTPUT ${TWOFOLD_ICON_FILES}
  COMMAND twofold_icon ${TWOFOLD_ICON_DIR}
  DEPENDS twofold_icon
  COMMENT "Drawing the icon files"
  VERBATIM)
# The sizes a web app's installers ask for (host/web's manifest), not installed here.
set(TWOFOLD_WEB_ICON_FILES ${TWOFOLD_ICON_DIR}/192x192/twofold.png
  ${TWOFOLD_ICON_DIR}/512x512/twofold.png)
add_custom_command(OUTPUT ${TWOFOLD_WEB_ICON_FILES}
  COMMAND twofold_icon ${TWOFOLD_ICON_DIR} 192 512
  DEPENDS twofold_icon
  COMMENT "Drawing the web app's icons"
  VERBATIM)
add_custom_target(twofold_icons ALL DEPENDS ${TWOFOLD_ICON_FILES} ${TWOFOLD_WEB_ICON_FILES})

set(TWOFOLD_LIBEXEC_DIR ${CMAKE_INSTALL_LIBEXECDIR}/twofold)
set(TWOFOLD_SHARE_DIR ${CMAKE_INSTALL_DATADIR}/twofold)
file(RELATIVE_PATH TWOFOLD_BIN_TO_LIBEXEC /${CMAKE_INSTALL_BINDIR} /${TWOFOLD_LIBEXEC_DIR})
file(RELATIVE_PATH TWOFOLD_BIN_TO_DATA /${CMAKE_INSTALL_BINDIR} /${TWOFOLD_SHARE_DIR}/data)
configure_file(${CMAKE_SOURCE_DIR}/cmake/twofold.in ${CMAKE_BINARY_DIR}/launcher/twofold @ONLY)
# An installed solver lays out its deals from the installed game's data, and so does
# the installed game's --watch.
target_compile_definitions(twofold_solve_tool PRIVATE
  TWOFOLD_INSTALLED_DATA_DIR="${TWOFOLD_BIN_TO_DATA}")
file(RELATIVE_PATH TWOFOLD_LIBEXEC_TO_DATA /${TWOFOLD_LIBEXEC_DIR} /${TWOFOLD_SHARE_DIR}/data)
target_compile_definitions(twofold PRIVATE TWOFOLD_INSTALLED_DATA_DIR="${TWOFOLD_LIBEXEC_TO_DATA}")
# The table of first deals lies beside the data, not in it: the data is what a play
# directory is laid out from.
file(RELATIVE_PATH TWOFOLD_LIBEXEC_TO_FIRST_DEALS /${TWOFOLD_LIBEXEC_DIR}
  /${TWOFOLD_SHARE_DIR}/first_deals.txt)
file(RELATIVE_PATH TWOFOLD_BIN_TO_FIRST_DEALS /${CMAKE_INSTALL_BINDIR}
  /${TWOFOLD_SHARE_DIR}/first_deals.txt)
target_compile_definitions(twofold PRIVATE
  TWOFOLD_INSTALLED_FIRST_DEALS="${TWOFOLD_LIBEXEC_TO_FIRST_DEALS}")
target_compile_definitions(twofold_solve_tool PRIVATE
  TWOFOLD_INSTALLED_FIRST_DEALS="${TWOFOLD_BIN_TO_FIRST_DEALS}")

# The programs' directory is chosen when the install runs: under /usr (a package, or
# an install of the system's own) Debian keeps games in /usr/games; anywhere else they
# go to bin/. Both lie one level below the prefix, so the launcher's relative paths
# hold for either.
if(CMAKE_INSTALL_BINDIR MATCHES "/")
  message(FATAL_ERROR "CMAKE_INSTALL_BINDIR must be one directory below the prefix")
endif()
install(CODE "if(CMAKE_INSTALL_PREFIX STREQUAL \"/usr\")
    set(TWOFOLD_PROGRAM_DIR games)
  else()
    set(TWOFOLD_PROGRAM_DIR \"${CMAKE_INSTALL_BINDIR}\")
  endif()")
install(TARGETS twofold RUNTIME DESTINATION ${TWOFOLD_LIBEXEC_DIR})
install(PROGRAMS ${CMAKE_SOURCE_DIR}/scripts/twofold-launch DESTINATION ${TWOFOLD_LIBEXEC_DIR})
install(PROGRAMS ${CMAKE_BINARY_DIR}/launcher/twofold DESTINATION \${TWOFOLD_PROGRAM_DIR})
install(DIRECTORY ${TWOFOLD_DATA_DIR}/ DESTINATION ${TWOFOLD_SHARE_DIR}/data)
install(FILES ${CMAKE_BINARY_DIR}/first_deals.txt DESTINATION ${TWOFOLD_SHARE_DIR})
install(TARGETS twofold-replay twofold-solve RUNTIME DESTINATION \${TWOFOLD_PROGRAM_DIR})
# The game asks only the twofold-solve beside it (never one in a directory above its
# own, which anyone may own): in the install that is a relative link to the solver
# among the programs, so the tree may still be moved.
install(CODE "file(RELATIVE_PATH TWOFOLD_LIBEXEC_TO_SOLVER /${TWOFOLD_LIBEXEC_DIR}
    /\${TWOFOLD_PROGRAM_DIR}/twofold-solve)
  set(TWOFOLD_SOLVER_LINK \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${TWOFOLD_LIBEXEC_DIR}/twofold-solve\")
  message(STATUS \"Installing: \${TWOFOLD_SOLVER_LINK}\")
  file(CREATE_LINK \${TWOFOLD_LIBEXEC_TO_SOLVER} \${TWOFOLD_SOLVER_LINK} SYMBOLIC)
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${CMAKE_INSTALL_PREFIX}/${TWOFOLD_LIBEXEC_DIR}/twofold-solve\")")
foreach(size ${TWOFOLD_ICON_SIZES})
  install(FILES ${TWOFOLD_ICON_DIR}/${size}/twofold.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}/apps)
endforeach()

# A desktop's menu starts the game with its own PATH, which need not hold the prefix's
# bin/: the desktop entry names the installed launcher by its absolute path, written
# when the install runs (a package's prefix is known only then).
install(CODE "set(TWOFOLD_DESKTOP_TEMPLATE \"${CMAKE_SOURCE_DIR}/assets/twofold.desktop.in\")
  set(TWOFOLD_DESKTOP_STAGING \"${CMAKE_BINARY_DIR}/install-time\")
  set(TWOFOLD_INSTALL_APPLICATIONS \"${CMAKE_INSTALL_DATADIR}/applications\")")
install(SCRIPT ${CMAKE_SOURCE_DIR}/cmake/install_desktop_entry.cmake)

# The AppStream description, the manual pages (compressed as Debian keeps them) and the
# package's documents.
set(TWOFOLD_APPSTREAM_ID "org.twofold.Twofold" CACHE STRING "The AppStream component id")
set(TWOFOLD_RELEASE_DATE 2026-12-21)
set(TWOFOLD_RELEASE_DATE_RFC2822 "Mon, 21 Dec 2026 12:00:00 +0000")
set(TWOFOLD_PACKAGE_MAINTAINER "The Twofold authors <twofold@example.org>"
  CACHE STRING "The package's maintainer, as Debian writes it")
set(TWOFOLD_VERSION ${PROJECT_VERSION})
# Where the project is published, when it is: the AppStream description then names it
# and shows the README's screenshots (made from the golden replays, docs/screenshots/)
# from there. AppStream takes screenshots by web address only, so without one it has
# none.
set(TWOFOLD_PROJECT_URL "" CACHE STRING
  "The project's web page, docs/screenshots/ below it (empty: not published)")
function(twofold_appstream_web url out)
  if(url STREQUAL "")
    set(${out} "" PARENT_SCOPE)
    return()
  endif()
  string(REGEX REPLACE "/+$" "" url "${url}")
  set(web "\n  <url type=\"homepage\">${url}/</url>\n  <screenshots>")
  foreach(shot "table|A game under way: the 8 of diamonds moved, the 7 refused"
      "options|The options menu" "colour_editor|The colour editor, the background a little bluer"
      "celebration|The celebration of a won game")
    string(REPLACE "|" ";" shot "${shot}")
    list(GET shot 0 name)
    list(GET shot 1 caption)
    set(kind "")
    if(name STREQUAL "table")
      set(kind " type=\"default\"")
    endif()
    string(APPEND web "\n    <screenshot${kind}>\n      <caption>${caption}</caption>\n"
      "      <image type=\"source\" width=\"640\" height=\"480\">${url}/docs/screenshots/readme_${name}.png</image>\n"
      "    </screenshot>")
  endforeach()
  string(APPEND web "\n  </screenshots>")
  set(${out} "${web}" PARENT_SCOPE)
endfunction()
twofold_appstream_web("${TWOFOLD_PROJECT_URL}" TWOFOLD_APPSTREAM_WEB)
set(TWOFOLD_METAINFO ${CMAKE_BINARY_DIR}/packaging/${TWOFOLD_APPSTREAM_ID}.metainfo.xml)
configure_file(${CMAKE_SOURCE_DIR}/assets/twofold.metainfo.xml.in ${TWOFOLD_METAINFO} @ONLY)
# The same as a published project's, for the packaging test to validate.
twofold_appstream_web("https://twofold.example.org" TWOFOLD_APPSTREAM_WEB)
configure_file(${CMAKE_SOURCE_DIR}/assets/twofold.metainfo.xml.in
  ${CMAKE_BINARY_DIR}/packaging/published/${TWOFOLD_APPSTREAM_ID}.metainfo.xml @ONLY)
install(FILES ${TWOFOLD_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

find_program(TWOFOLD_GZIP gzip REQUIRED)
set(TWOFOLD_COMPRESSED)
foreach(page twofold.6 twofold-replay.1 twofold-solve.1 changelog)
  if(page STREQUAL changelog)
    set(source ${CMAKE_SOURCE_DIR}/assets/debian/changelog.in)
  else()
    set(source ${CMAKE_SOURCE_DIR}/assets/man/${page})
  endif()
  configure_file(${source} ${CMAKE_BINARY_DIR}/packaging/${page} @ONLY)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/packaging/${page}.gz
    COMMAND ${TWOFOLD_GZIP} -9 -n -f -k ${CMAKE_BINARY_DIR}/packaging/${page}
    DEPENDS ${CMAKE_BINARY_DIR}/packaging/${page}
    VERBATIM)
  list(APPEND TWOFOLD_COMPRESSED ${CMAKE_BINARY_DIR}/packaging/${page}.gz)
endforeach()
add_custom_target(twofold_documents ALL DEPENDS ${TWOFOLD_COMPRESSED})
install(FILES ${CMAKE_BINARY_DIR}/packaging/twofold.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_BINARY_DIR}/packaging/twofold-replay.1.gz
  ${CMAKE_BINARY_DIR}/packaging/twofold-solve.1.gz
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_SOURCE_DIR}/assets/debian/copyright ${CMAKE_BINARY_DIR}/packaging/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DOCDIR})
