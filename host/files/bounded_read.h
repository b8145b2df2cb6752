// A whole file read at most up to a bound, opened only as a plain file: a pipe or a
// device at the name is never waited on, and a file grown past the bound is told from
// one that fits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace twofold {

enum class ReadState : uint8_t { Read, Missing, NotAPlainFile, Failed };
// Whether a link at the name is followed to its file or counts as no plain file.
enum class LinkRule : uint8_t { Follow, Refuse };

struct BoundedRead {
  ReadState state = ReadState::Failed;
  std::string bytes;  // at most the bound
  bool cut = false;   // the file holds more than the bound
  int error = 0;      // the cause of Failed
};

BoundedRead ReadFileUpTo(const std::string& path, size_t maxBytes, LinkRule links);

}  // namespace twofold
