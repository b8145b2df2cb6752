/*
 * Checks the keyboard buffer two ways: keys pressed on a test host and read back through the
 * machine, and a bare buffer filled until it refuses a key.
 */
#include <gtest/gtest.h>

#include "screen/keyboard_buffer.h"
#include "screen/machine.h"
#include "tests/support/test_host.h"

namespace twofold::testing {
namespace {

TEST(KeyboardTest, ArrowKeyGivesZeroAndScanCodeThenNothing) {
  TestHost host;
  Machine machine(host);
  host.PressKey(0, 0x48);  // up arrow
  // The length 2 is needed because the text begins with a zero character, where a plain literal
  // would end at once.
  EXPECT_EQ(machine.ReadKey(), std::string("\0\x48", 2));
  EXPECT_EQ(machine.ReadKey(), "");
}

TEST(KeyboardTest, OrdinaryKeysComeOneAtATimeInOrder) {
  TestHost host;
  Machine machine(host);
  host.PressKey(27);
  host.PressKey('a');
  EXPECT_EQ(machine.ReadKey(), "\x1b");
  EXPECT_EQ(machine.ReadKey(), "a");
  EXPECT_EQ(machine.ReadKey(), "");
}

TEST(KeyboardTest, AFullBufferDropsTheKeysThatArriveLater) {
  KeyboardBuffer buffer;
  for (int i = 0; i < 15; ++i) {
    EXPECT_TRUE(PushKey(buffer, {static_cast<uint8_t>('a' + i), 0}));
  }
  // Fifteen keys fill the buffer: the sixteenth is refused and the earlier ones stay readable.
  EXPECT_FALSE(PushKey(buffer, {'z', 0}));
  for (int i = 0; i < 15; ++i) EXPECT_EQ(TakeKey(buffer), std::string(1, char('a' + i)));
  EXPECT_EQ(TakeKey(buffer), "");
  // Room again after reading, and the ring wraps.
  EXPECT_TRUE(PushKey(buffer, {'q', 0}));
  EXPECT_EQ(TakeKey(buffer), "q");
}

}  // namespace
}  // namespace twofold::testing
