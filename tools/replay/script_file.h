// The replay script as a file: only a regular file of text, of a size a script can
// have, is read, so that a directory, a device or a pipe given by mistake ends the
// tool at once with a reason instead of playing nothing or reading for ever.
#pragma once

#include <cstddef>
#include <string>

namespace twofold {

inline constexpr size_t kMaxScriptBytes = size_t{16} << 20;

struct ScriptFile {
  std::string text;
  std::string problem;  // empty when the text was read; otherwise why not, naming the file
};

ScriptFile ReadScriptFile(const std::string& path);

}  // namespace twofold
