/*
 * The array serves as a ring: first marks the oldest key and count tells how many follow, so no
 * key is ever shifted.
 */
#include "screen/keyboard_buffer.h"

namespace twofold {

bool PushKey(KeyboardBuffer& buffer, KeyStroke key) {
  if (buffer.count >= KeyboardBuffer::kCapacity) return false;
  // With first at 13 and count 4, the new key goes to slot 2.
  buffer.keys[(buffer.first + buffer.count) % KeyboardBuffer::kCapacity] = key;
  ++buffer.count;
  return true;
}

std::string TakeKey(KeyboardBuffer& buffer) {
  if (buffer.count == 0) return {};
  const KeyStroke key = buffer.keys[buffer.first];
  buffer.first = (buffer.first + 1) % KeyboardBuffer::kCapacity;
  --buffer.count;
  if (key.character != 0) return std::string(1, static_cast<char>(key.character));
  // Given as a list, since a C string would end at the zero.
  return std::string{'\0', static_cast<char>(key.scanCode)};
}

void ClearKeys(KeyboardBuffer& buffer) {
  buffer.first = 0;
  buffer.count = 0;
}

}  // namespace twofold
