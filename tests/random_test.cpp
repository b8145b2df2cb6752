#include <gtest/gtest.h>

#include "screen/machine.h"
#include "screen/random_generator.h"
#include "tests/support/test_host.h"

namespace twofold::testing {
namespace {

// state' = (state * 214013 + 2531011) mod 2^24, from 5 * 65536 = 0x050000:
//   0x050000 * 214013 + 2531011 = 70130310851 -> mod 2^24 = 0x179EC3
//   then 0x548E7A, then 0x6F5B55.
TEST(RandomTest, SequenceFromTheStartState) {
  RandomGenerator generator;
  EXPECT_EQ(NextRandomFraction(generator), float(0x179EC3) / 16777216.0f);
  EXPECT_EQ(NextRandomFraction(generator), float(0x548E7A) / 16777216.0f);
  EXPECT_EQ(NextRandomFraction(generator), float(0x6F5B55) / 16777216.0f);
  EXPECT_EQ(generator.state, 0x6F5B55u);
}

// 11:59:59.98 is 43199.98 s; as a float 43199.98046875, widened to the double
// 0x40E517FF60000000. Top word 0x40E5 XOR next word 0x17FF = 0x571A.
TEST(RandomTest, SeedPutsTheClockWordsIntoBitsEightToTwentyThree) {
  RandomGenerator generator;
  NextRandomFraction(generator);  // state 0x179EC3: its low byte 0xC3 must stay
  SeedRandomFrom(generator, {11, 59, 59, 98});
  EXPECT_EQ(generator.state, 0x571AC3u);
  // 0x571AC3 * 214013 + 2531011 = 1221692103290 -> mod 2^24 = 0x861A7A.
  EXPECT_EQ(NextRandomFraction(generator), float(0x861A7A) / 16777216.0f);
}

TEST(RandomTest, MachineSeedsFromItsClock) {
  TestHost host;  // noon: the clock shows 11:59:59.98
  Machine machine(host);
  machine.SeedRandom();
  // Seeded state 0x571A00: 0x571A00 * 214013 + 2531011 = 1221650370755 -> 0x0950C3.
  EXPECT_EQ(machine.RandomFraction(), float(0x0950C3) / 16777216.0f);
}

TEST(RandomTest, FractionsStayBelowOne) {
  RandomGenerator generator;
  generator.state = 0xFFFFFF;
  for (int i = 0; i < 100000; ++i) {
    const float r = NextRandomFraction(generator);
    ASSERT_GE(r, 0.0f);
    ASSERT_LT(r, 1.0f);
  }
}

}  // namespace
}  // namespace twofold::testing
