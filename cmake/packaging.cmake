# A Debian package of the install, built from the build directory with
#   cpack -G DEB
# into twofold_VERSION_ARCH.deb: the install's tree under /usr (the programs in
# /usr/games, as Debian keeps games), its dependencies found by dpkg-shlibdeps from the
# libraries the programs link. The launcher's bash and cmp are Debian's essentials.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME twofold)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${TWOFOLD_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "two-deck patience played with the mouse")
set(CPACK_PACKAGE_DESCRIPTION
  "Twofold is a patience for one player with two full decks of cards on a
640 x 480 table of sixteen colours: ten columns built down in suit, eight
piles built up in suit from the Ace to the King, and a stock dealt one card
at a time.
.
Every move is checked against the rules and a refused one says why. The
game takes back up to three actions, saves itself at every turn, can replay
a deal from its start and celebrates a won game. With keyboard play the
arrow keys move the pointer from place to place and Enter clicks.
.
The game keeps a record of every game played (twofold --stats: wins,
streaks, the fastest win, the deals that could be won). The solver
twofold-solve tells whether a deal can be won, gives the next move of the
game in progress or its whole winning line in words, and plays that line
in the game's window. The replay tool twofold-replay plays a game from a
script, without a window, for bug reports.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
