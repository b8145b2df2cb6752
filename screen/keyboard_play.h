// Keyboard play, a layer below the game that is off unless the player asks for it: the
// arrow keys move the pointer between the places the program offers, Enter and Space
// press and release the left button where it stands. The keys it takes never reach the
// keyboard buffer; every other key does.
#pragma once

#include <cstdint>
#include <optional>

#include "screen/click_targets.h"
#include "screen/keyboard_buffer.h"

namespace twofold {

enum class KeyboardPlayKey : uint8_t { NotTaken, Step, Click };

struct KeyboardPlayAnswer {
  KeyboardPlayKey key = KeyboardPlayKey::NotTaken;
  PointerStep step = PointerStep::Up;  // for a Step
};

// What the layer makes of a key: the four arrows (also the keypad's, as the keyboard
// gives them without Num Lock) step, Enter and Space click.
KeyboardPlayAnswer AnswerKeyboardPlayKey(KeyStroke key);

}  // namespace twofold
