// The desktop game's own choices, beside the game: how the pointer is taken, how the
// page is scaled, keyboard play and the record of games. They come from the command
// line and from a small settings file of the host's own
// ($XDG_CONFIG_HOME/twofold/window.conf), never from the game's files; with all of them
// at their defaults the game is the designed one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace twofold {

enum class PointerMode : uint8_t {
  Seamless,        // in a window the desktop's pointer is the game's; fullscreen captures
  CaptureOnClick,  // a click in the window captures the pointer, Ctrl+F10 lets it go
};

enum class ScaleMode : uint8_t {
  Sharp,    // whole scales exact, and any size between by sharp scaling
  Integer,  // whole scales only, on wider bars
};

struct WindowOptions {
  PointerMode pointer = PointerMode::Seamless;
  ScaleMode scale = ScaleMode::Sharp;
  bool keyboardPlay = false;  // the arrows, Enter and Space play (screen/keyboard_play.h)
  bool keepRecord = true;     // the record of games in the player's data home
};

// What one source (the command line, the settings file) says; unset is "not said".
struct WindowChoices {
  std::optional<PointerMode> pointer;
  std::optional<ScaleMode> scale;
  std::optional<bool> keyboardPlay;
  std::optional<bool> keepRecord;
};

// The command line wins over the settings file, which wins over the defaults.
WindowOptions ResolveWindowOptions(const WindowChoices& commandLine, const WindowChoices& file);

// "name = value" lines, "#" to the end of a line a comment: `pointer = seamless` or
// `capture`, `scale = sharp` or `integer`, `keyboard = on` or `off`, `stats = on` or
// `off`. A line it cannot use is left out with a
// problem naming its number.
WindowChoices ParseWindowSettings(std::string_view text, std::vector<std::string>& problems);

// Where the settings file lies: under XDG_CONFIG_HOME when that is an absolute path,
// else under HOME's .config; empty when neither names one.
std::string WindowSettingsPath(const char* xdgConfigHome, const char* home);

}  // namespace twofold
