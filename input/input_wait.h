// The one wait for the player's click, with the sensitivity control on the right
// button and the instant exit on the middle button.
#pragma once

#include <functional>

namespace twofold {

class Machine;

enum class WaitMode {
  FreshPress,  // a button still held from before is first waited out
  Repeating,   // a held button counts at once; the caller's buttons are redrawn released
};

struct Click {
  int textRow = 0;  // the pointer's cell at the left press that ended the wait
  int textColumn = 0;
};

// mouseSensitivity is the player's setting, which the right button steps. In the
// repeating mode redrawButtons runs once, at the first pass that finds no left press,
// and the wait counts as settled only after it.
Click WaitForClick(Machine& machine, int& mouseSensitivity, WaitMode mode = WaitMode::FreshPress,
                   const std::function<void()>& redrawButtons = {});

}  // namespace twofold
