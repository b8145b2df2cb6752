# Run by the install: writes the desktop entry with the launcher's absolute path in its
# Exec, quoted and escaped as the desktop entry format asks where the path holds
# characters it reserves, and installs it.
get_filename_component(prefix "${CMAKE_INSTALL_PREFIX}" ABSOLUTE)
set(exec "${prefix}/${TWOFOLD_PROGRAM_DIR}/twofold")
string(REGEX MATCH "[^-A-Za-z0-9/._+]" reserved "${exec}")
if(reserved)
  # Inside double quotes: backslash, double quote, backquote and dollar escaped; then
  # the file's own escape of the backslash.
  string(REPLACE "\\" "\\\\" exec "${exec}")
  string(REPLACE "\"" "\\\"" exec "${exec}")
  string(REPLACE "`" "\\`" exec "${exec}")
  string(REPLACE "$" "\\$" exec "${exec}")
  set(exec "\"${exec}\"")
  string(REPLACE "\\" "\\\\" exec "${exec}")
endif()
string(REPLACE "%" "%%" TWOFOLD_DESKTOP_EXEC "${exec}")
# Installs into several places may run at once (the tests do): each writes its own.
string(MD5 destination "$ENV{DESTDIR}${prefix}")
set(written "${TWOFOLD_DESKTOP_STAGING}/${destination}/twofold.desktop")
configure_file("${TWOFOLD_DESKTOP_TEMPLATE}" "${written}" @ONLY)
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${TWOFOLD_INSTALL_APPLICATIONS}" TYPE FILE
  FILES "${written}")
