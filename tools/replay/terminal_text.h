// Text from a script, or a name from the command line, on its way to a terminal: a
// script attached to a bug report must not be able to steer the terminal that shows
// its error line.
#pragma once

#include <string>
#include <string_view>

namespace twofold {

// UTF-8 without a NUL byte: what a script written in an editor holds.
bool IsText(std::string_view bytes);

// The text with every control character (C0, DEL, C1) and every byte that is not
// UTF-8 shown as \xHH, so that only printable text reaches the terminal.
std::string ShownSafely(std::string_view text);

}  // namespace twofold
