// The keyboard as a PC BIOS reports it: a character, or 0 and a scan code.
#pragma once

#include <SDL.h>

#include <optional>

#include "host/host.h"

namespace twofold {

// Keys the host keeps for itself; they never reach the game.
enum class HostShortcut : uint8_t { None, ToggleFullscreen, ReleasePointer };

HostShortcut ShortcutFor(const SDL_Keysym& key);

// A key press that produces no text of its own (Enter, Esc, arrows, F1 ...) as the key
// event the BIOS would give; printable characters come from text input instead.
std::optional<HostEvent> SpecialKeyEvent(const SDL_Keysym& key);

// A printable character of text input, or nothing for characters the code page lacks.
std::optional<HostEvent> CharacterKeyEvent(unsigned char character);

}  // namespace twofold
