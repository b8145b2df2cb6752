// Keeps one harmless X protocol error from ending the game.
//
// SDL wakes its own event wait by sending an event to the game's window over a second
// X connection. When the game ends at once (the window was closed) and the server,
// busy, reads that request only after the window has been destroyed on the first
// connection, it answers BadWindow; the answer is read when SDL closes that connection
// at its shutdown, and Xlib's default handler then ends the process with status 1.
#pragma once

namespace twofold {

// Installs an Xlib error handler that ignores a BadWindow answer to SendEvent and leaves
// every other error to the handler that was there before. Call it before SDL starts its
// X11 video driver, which keeps the handler it finds and puts it back at its shutdown.
void TolerateLateWakeups();

// The one error the handler ignores, by the request's major opcode and the error code.
bool IsLateWakeupError(int requestCode, int errorCode);

}  // namespace twofold
