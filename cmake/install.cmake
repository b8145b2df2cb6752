# Installing the game as a desktop game: `cmake --install build --prefix P` gives
#   P/bin/twofold                      the launcher on the PATH
#   P/libexec/twofold/                 the game itself and the play-directory setup
#   P/share/twofold/data/              the data files of its first start
#   P/share/applications/twofold.desktop
#   P/share/icons/hicolor/NxN/apps/twofold.png
# The launcher finds the rest relative to itself, so the tree may be moved.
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
add_custom_target(twofold_icons ALL DEPENDS ${TWOFOLD_ICON_FILES})

set(TWOFOLD_LIBEXEC_DIR ${CMAKE_INSTALL_LIBEXECDIR}/twofold)
set(TWOFOLD_SHARE_DIR ${CMAKE_INSTALL_DATADIR}/twofold)
file(RELATIVE_PATH TWOFOLD_BIN_TO_LIBEXEC /${CMAKE_INSTALL_BINDIR} /${TWOFOLD_LIBEXEC_DIR})
file(RELATIVE_PATH TWOFOLD_BIN_TO_DATA /${CMAKE_INSTALL_BINDIR} /${TWOFOLD_SHARE_DIR}/data)
configure_file(${CMAKE_SOURCE_DIR}/cmake/twofold.in ${CMAKE_BINARY_DIR}/launcher/twofold @ONLY)

install(TARGETS twofold RUNTIME DESTINATION ${TWOFOLD_LIBEXEC_DIR})
install(PROGRAMS ${CMAKE_SOURCE_DIR}/scripts/twofold-launch DESTINATION ${TWOFOLD_LIBEXEC_DIR})
install(PROGRAMS ${CMAKE_BINARY_DIR}/launcher/twofold DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${TWOFOLD_DATA_DIR}/ DESTINATION ${TWOFOLD_SHARE_DIR}/data)
install(FILES ${CMAKE_SOURCE_DIR}/assets/twofold.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size ${TWOFOLD_ICON_SIZES})
  install(FILES ${TWOFOLD_ICON_DIR}/${size}/twofold.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}/apps)
endforeach()
