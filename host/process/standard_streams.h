// Every program of the project calls this first thing in main, before SDL or any file
// is opened. A program started with standard input, output or error closed (`2>&-`, as
// some launchers do) would otherwise hand those numbers to the next files it opens: an
// X connection on descriptor 2 takes every line meant for standard error into the
// protocol stream, and the server stops answering.
#pragma once

namespace twofold {

// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed. False when one
// stays closed (no /dev/null to open).
bool OpenClosedStandardStreams();

}  // namespace twofold
