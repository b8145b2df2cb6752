// The host for a web page, built with emscripten: the page's canvas, the browser's
// pointer and keys, Web Audio, the page's clock, and a play directory kept in the
// browser's IndexedDB. The program's blocking waits yield to the browser (ASYNCIFY).
#pragma once

#include <memory>

#include "host/host.h"

namespace twofold {

// Lays out the play directory from the page's data package over what the browser kept
// (as the desktop launcher does), then starts the host's clock.
std::unique_ptr<Host> MakeWebHost();

// Tells the page that the program has ended, with its exit status.
void NoteWebProgramEnded(int status);

}  // namespace twofold
