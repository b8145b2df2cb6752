/*
 * A keystroke is sorted by its character first; the scan code is looked at only when the character
 * is 0. The answer depends on the key alone, and acting on it is left to the caller.
 */
#include "screen/keyboard_play.h"

namespace twofold {

namespace {

constexpr uint8_t kEnter = 13;
constexpr uint8_t kSpace = 32;
constexpr uint8_t kUpScanCode = 72;
constexpr uint8_t kLeftScanCode = 75;
constexpr uint8_t kRightScanCode = 77;
constexpr uint8_t kDownScanCode = 80;

std::optional<PointerStep> ArrowStep(uint8_t scanCode) {
  switch (scanCode) {
    case kUpScanCode:
      return PointerStep::Up;
    case kDownScanCode:
      return PointerStep::Down;
    case kLeftScanCode:
      return PointerStep::Left;
    case kRightScanCode:
      return PointerStep::Right;
    default:
      return std::nullopt;
  }
}

}  // namespace

KeyboardPlayAnswer AnswerKeyboardPlayKey(KeyStroke key) {
  if (key.character == kEnter || key.character == kSpace) return {KeyboardPlayKey::Click};
  // A key with character '8' and scan code 72 stops here and is not taken for Up.
  if (key.character != 0) return {};
  if (const std::optional<PointerStep> step = ArrowStep(key.scanCode)) {
    return {KeyboardPlayKey::Step, *step};
  }
  return {};
}

}  // namespace twofold
