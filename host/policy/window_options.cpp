#include "host/policy/window_options.h"

namespace twofold {

namespace {

std::string_view Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// One line's setting; false when the line cannot be used.
bool ApplySetting(std::string_view name, std::string_view value, WindowChoices& choices) {
  if (name == "pointer") {
    if (value == "seamless") {
      choices.pointer = PointerMode::Seamless;
    } else if (value == "capture") {
      choices.pointer = PointerMode::CaptureOnClick;
    } else {
      return false;
    }
    return true;
  }
  if (name == "scale") {
    if (value == "sharp") {
      choices.scale = ScaleMode::Sharp;
    } else if (value == "integer") {
      choices.scale = ScaleMode::Integer;
    } else {
      return false;
    }
    return true;
  }
  return false;
}

}  // namespace

WindowOptions ResolveWindowOptions(const WindowChoices& commandLine, const WindowChoices& file) {
  const WindowOptions defaults;
  WindowOptions options;
  options.pointer = commandLine.pointer.value_or(file.pointer.value_or(defaults.pointer));
  options.scale = commandLine.scale.value_or(file.scale.value_or(defaults.scale));
  return options;
}

WindowChoices ParseWindowSettings(std::string_view text, std::vector<std::string>& problems) {
  WindowChoices choices;
  int lineNumber = 0;
  while (!text.empty()) {
    ++lineNumber;
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    line = Trimmed(line.substr(0, line.find('#')));
    if (line.empty()) continue;
    const size_t equals = line.find('=');
    const bool used =
        equals != std::string_view::npos &&
        ApplySetting(Trimmed(line.substr(0, equals)), Trimmed(line.substr(equals + 1)), choices);
    if (!used) {
      problems.push_back("line " + std::to_string(lineNumber) +
                         ": not a setting (pointer = seamless or capture, scale = sharp or "
                         "integer); left out");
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

GameCommandLine ParseGameCommandLine(std::span<const std::string_view> arguments) {
  GameCommandLine line;
  for (const std::string_view argument : arguments) {
    if (argument == "--help" || argument == "-h") {
      line.command = GameCommand::ShowHelp;
      return line;
    }
    if (argument == "--version") {
      line.command = GameCommand::ShowVersion;
      return line;
    }
    if (argument == "--capture") {
      line.choices.pointer = PointerMode::CaptureOnClick;
    } else if (argument == "--integer-scale") {
      line.choices.scale = ScaleMode::Integer;
    } else {
      line.command = GameCommand::BadUsage;
      line.problem = argument.starts_with("-") ? "unknown option '" + std::string(argument) + "'"
                                               : "the game takes no file or word, only options: '" +
                                                     std::string(argument) + "'";
      return line;
    }
  }
  return line;
}

}  // namespace twofold
