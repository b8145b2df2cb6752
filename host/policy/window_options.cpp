#include "host/policy/window_options.h"

#include <array>

#include "host/policy/text_lines.h"

namespace twofold {

namespace {

// The result is a view into the caller's characters, not a copy. Trimming the carriage return lets
// files with CRLF line ends parse alike.
std::string_view Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t\r");
  // Without this, blank text would pass npos to substr as its start, which throws.
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

template <typename T>
struct SettingWord {
  std::string_view text;
  T value;
};

constexpr std::array<SettingWord<bool>, 2> kOnOff{{{"on", true}, {"off", false}}};

// The value's meaning among the words of a setting; false when it is none of them.
template <typename T, size_t N>
bool Choose(std::string_view value, const std::array<SettingWord<T>, N>& words,
            std::optional<T>& choice) {
  // The match is exact, so "On" is not "on". When no word matches, the choice keeps what an
  // earlier line set.
  for (const SettingWord<T>& word : words) {
    if (word.text == value) {
      choice = word.value;
      return true;
    }
  }
  return false;
}

// One line's setting; false when the line cannot be used.
bool ApplySetting(std::string_view name, std::string_view value, WindowChoices& choices) {
  constexpr std::array<SettingWord<PointerMode>, 2> kPointer{
      {{"seamless", PointerMode::Seamless}, {"capture", PointerMode::CaptureOnClick}}};
  constexpr std::array<SettingWord<ScaleMode>, 2> kScale{
      {{"sharp", ScaleMode::Sharp}, {"integer", ScaleMode::Integer}}};
  if (name == "pointer") return Choose(value, kPointer, choices.pointer);
  if (name == "scale") return Choose(value, kScale, choices.scale);
  if (name == "keyboard") return Choose(value, kOnOff, choices.keyboardPlay);
  if (name == "stats") return Choose(value, kOnOff, choices.keepRecord);
  return false;
}

}  // namespace

// Each field is settled by itself: --capture with "scale = integer" in the file gives both.
WindowOptions ResolveWindowOptions(const WindowChoices& commandLine, const WindowChoices& file) {
  const WindowOptions defaults;
  WindowOptions options;
  options.pointer = commandLine.pointer.value_or(file.pointer.value_or(defaults.pointer));
  options.scale = commandLine.scale.value_or(file.scale.value_or(defaults.scale));
  options.keyboardPlay =
      commandLine.keyboardPlay.value_or(file.keyboardPlay.value_or(defaults.keyboardPlay));
  options.keepRecord =
      commandLine.keepRecord.value_or(file.keepRecord.value_or(defaults.keepRecord));
  return options;
}

WindowChoices ParseWindowSettings(std::string_view text, std::vector<std::string>& problems) {
  WindowChoices choices;
  TextLines lines(text);
  std::string_view line;
  while (lines.Next(line)) {
    const int lineNumber = lines.lineNumber();
    line = Trimmed(line.substr(0, line.find('#')));
    if (line.empty()) continue;
    const size_t equals = line.find('=');
    const bool used =
        equals != std::string_view::npos &&
        ApplySetting(Trimmed(line.substr(0, equals)), Trimmed(line.substr(equals + 1)), choices);
    if (!used) {
      problems.push_back("line " + std::to_string(lineNumber) +
                         ": not a setting (pointer = seamless or capture, scale = sharp or "
                         "integer, keyboard = on or off, stats = on or off); left out");
    }
  }
  return choices;
}

std::string WindowSettingsPath(const char* xdgConfigHome, const char* home) {
  constexpr std::string_view kRelativePath = "/twofold/window.conf";
  // A relative XDG_CONFIG_HOME is no setting at all.
  if (xdgConfigHome != nullptr && xdgConfigHome[0] == '/') {
    return std::string(xdgConfigHome) + std::string(kRelativePath);
  }
  if (home != nullptr && home[0] == '/') {
    return std::string(home) + "/.config" + std::string(kRelativePath);
  }
  return {};
}

}  // namespace twofold
