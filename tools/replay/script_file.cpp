#include "tools/replay/script_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include "host/files/descriptor.h"
#include "tools/replay/terminal_text.h"

namespace twofold {

ScriptFile ReadScriptFile(const std::string& path) {
  // Without O_NONBLOCK a pipe with no writer would hold the open for ever.
  const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  const std::string cannotRead = "cannot read " + path;
  if (!file.valid()) return {{}, cannotRead};
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) return {{}, cannotRead};
  if (!S_ISREG(info.st_mode)) return {{}, path + " is not a regular file"};
  const std::string tooLarge = path + " is larger than 16 MiB";
  if (static_cast<uint64_t>(info.st_size) > kMaxScriptBytes) return {{}, tooLarge};
  // Up to one byte past the limit, which tells a file that grew while it was read.
  constexpr size_t kChunkBytes = size_t{64} << 10;
  ScriptFile script;
  script.text.resize(static_cast<size_t>(info.st_size) + 1);
  size_t filled = 0;
  for (;;) {
    if (filled == script.text.size()) {
      if (filled > kMaxScriptBytes) break;
      script.text.resize(std::min(filled + kChunkBytes, kMaxScriptBytes + 1));
    }
    const ssize_t got =
        ::read(file.get(), script.text.data() + filled, script.text.size() - filled);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return {{}, cannotRead};
    if (got == 0) break;
    filled += static_cast<size_t>(got);
  }
  if (filled > kMaxScriptBytes) return {{}, tooLarge};
  script.text.resize(filled);
  if (!IsText(script.text)) return {{}, path + " is not text"};
  return script;
}

}  // namespace twofold
