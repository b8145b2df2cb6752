// A BIOS-like keyboard buffer: room for 15 keys, a key arriving at a full buffer is
// dropped, and each read takes out the oldest.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace twofold {

struct KeyStroke {
  uint8_t character = 0;  // 0 for a special key
  uint8_t scanCode = 0;
};

struct KeyboardBuffer {
  static constexpr int kCapacity = 15;
  std::array<KeyStroke, kCapacity> keys{};
  int first = 0;
  int count = 0;
};

// False when the buffer was full and the key was dropped.
bool PushKey(KeyboardBuffer& buffer, KeyStroke key);
// "" when empty; one character for an ordinary key; "\0" and the scan code for a
// special key.
std::string TakeKey(KeyboardBuffer& buffer);
void ClearKeys(KeyboardBuffer& buffer);

}  // namespace twofold
