#include "screen/sprite_set.h"

#include <algorithm>

#include "screen/machine.h"

namespace twofold {

namespace {

// A length field is 16 bits, so no valid file is longer than this.
constexpr size_t kLongestSpriteFileBytes = kSpriteHeaderBytes + 0xFFFF;

void LoadSpriteFile(Machine& machine, const SpriteFile& file, std::span<uint8_t> buffer) {
  std::fill(buffer.begin(), buffer.end(), uint8_t{0});
  const FileBytes read = machine.ReadBinaryFile(file.name, kLongestSpriteFileBytes);
  if (read.status == FileStatus::NotFound) machine.FatalError("File not found", file.name);
  // Reported as the record files report it, so the player hears one story.
  if (read.status != FileStatus::Ok) machine.FatalError("Path/File access error", file.name);
  const std::string& bytes = read.bytes;
  if (bytes.size() < static_cast<size_t>(kSpriteHeaderBytes)) {
    machine.FatalError("Bad file mode", file.name);
  }
  const size_t length =
      static_cast<uint8_t>(bytes[5]) | (static_cast<size_t>(static_cast<uint8_t>(bytes[6])) << 8);
  // A length beyond the buffer would write past it; the shipped files never do that.
  if (length > buffer.size() || bytes.size() - kSpriteHeaderBytes < length) {
    machine.FatalError("Bad file mode", file.name);
  }
  std::copy_n(bytes.begin() + kSpriteHeaderBytes, length, buffer.begin());
}

}  // namespace

void LoadSpriteSet(Machine& machine, SpriteSet& sprites) {
  for (int index = 0; index < kSpriteCount; ++index) {
    LoadSpriteFile(machine, kSpriteFiles[index], sprites.Buffer(static_cast<SpriteId>(index)));
  }
}

}  // namespace twofold
