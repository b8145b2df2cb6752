#include "host/policy/text_lines.h"

namespace twofold {

bool TextLines::Next(std::string_view& line) {
  if (rest_.empty()) return false;
  ++lineNumber_;
  const size_t end = rest_.find('\n');
  line = rest_.substr(0, end);
  rest_ = end == std::string_view::npos ? std::string_view{} : rest_.substr(end + 1);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return true;
}

}  // namespace twofold
