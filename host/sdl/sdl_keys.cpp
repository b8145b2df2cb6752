/*
 * Sorts key presses into those the host acts on itself, those sent as fixed codes, and text
 * characters. The functions keep no state and do not consult each other, so ShortcutFor has to be
 * asked first: Alt+Enter would otherwise also come out of SpecialKeyEvent as a plain Enter.
 */
#include "host/sdl/sdl_keys.h"

namespace twofold {

namespace {

struct ScanCodeEntry {
  SDL_Keycode key = SDLK_UNKNOWN;
  uint8_t scanCode = 0;
};

// Keys that reach the program as character 0 and their PC scan code.
constexpr ScanCodeEntry kScanCodes[] = {
    {SDLK_F1, 59},     {SDLK_F2, 60},   {SDLK_F3, 61},   {SDLK_F4, 62},       {SDLK_F5, 63},
    {SDLK_F6, 64},     {SDLK_F7, 65},   {SDLK_F8, 66},   {SDLK_F9, 67},       {SDLK_F10, 68},
    {SDLK_F12, 134},   {SDLK_HOME, 71}, {SDLK_UP, 72},   {SDLK_PAGEUP, 73},   {SDLK_LEFT, 75},
    {SDLK_RIGHT, 77},  {SDLK_END, 79},  {SDLK_DOWN, 80}, {SDLK_PAGEDOWN, 81}, {SDLK_INSERT, 82},
    {SDLK_DELETE, 83},
};

// The keypad's second meanings, when Num Lock is off.
constexpr ScanCodeEntry kKeypadScanCodes[] = {
    {SDLK_KP_7, 71}, {SDLK_KP_8, 72}, {SDLK_KP_9, 73}, {SDLK_KP_4, 75}, {SDLK_KP_6, 77},
    {SDLK_KP_1, 79}, {SDLK_KP_2, 80}, {SDLK_KP_3, 81}, {SDLK_KP_0, 82}, {SDLK_KP_PERIOD, 83},
};

}  // namespace

HostShortcut ShortcutFor(const SDL_Keysym& key) {
  const bool alt = (key.mod & KMOD_ALT) != 0;
  const bool ctrl = (key.mod & KMOD_CTRL) != 0;
  if (key.sym == SDLK_F11) return HostShortcut::ToggleFullscreen;
  if (alt && (key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER)) {
    return HostShortcut::ToggleFullscreen;
  }
  // F10 without Ctrl falls through to None and can still become scan code 68.
  if (ctrl && key.sym == SDLK_F10) return HostShortcut::ReleasePointer;
  return HostShortcut::None;
}

std::optional<HostEvent> SpecialKeyEvent(const SDL_Keysym& key) {
  switch (key.sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return HostEvent::KeyPress(13, 28);
    case SDLK_BACKSPACE:
      return HostEvent::KeyPress(8, 14);
    case SDLK_TAB:
      return HostEvent::KeyPress(9, 15);
    case SDLK_ESCAPE:
      return HostEvent::KeyPress(27, 1);
    default:
      break;
  }
  for (const ScanCodeEntry& entry : kScanCodes) {
    if (entry.key == key.sym) return HostEvent::KeyPress(0, entry.scanCode);
  }
  // With Num Lock on, the keypad's digits give nothing here and are left to text input; keypad 8
  // is scan code 72 only with it off.
  if ((key.mod & KMOD_NUM) == 0) {
    for (const ScanCodeEntry& entry : kKeypadScanCodes) {
      if (entry.key == key.sym) return HostEvent::KeyPress(0, entry.scanCode);
    }
  }
  return std::nullopt;
}

std::optional<HostEvent> CharacterKeyEvent(unsigned char character) {
  // Control characters stop here, as Enter, Tab and Esc have their codes in SpecialKeyEvent. 'A'
  // becomes character 65 with scan code 0.
  if (character < 32 || character > 126) return std::nullopt;
  return HostEvent::KeyPress(character, 0);
}

}  // namespace twofold
