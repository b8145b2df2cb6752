// The lines of a text file as the readers of the host's and the tools' own files take
// them: split at each line feed, the carriage return before it dropped, numbered from 1,
// and the last line counted also without a line feed after it.
#pragma once

#include <string_view>

namespace twofold {

class TextLines {
 public:
  explicit TextLines(std::string_view text) : rest_(text) {}
  // The next line; false after the last.
  bool Next(std::string_view& line);
  int lineNumber() const { return lineNumber_; }

 private:
  std::string_view rest_;
  int lineNumber_ = 0;
};

}  // namespace twofold
