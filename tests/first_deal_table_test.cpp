// The shipped table of first deals: its three lines read back, anything else refused,
// and the names of deals that seeding alone gives turned into their seed values.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <variant>

#include "stats/first_deal_table.h"

namespace twofold::testing {
namespace {

// One letter per seed. The generator starts from a fixed number and its sequence is laid down by
// the C++ standard, so each run tests the same table.
std::string SomeLetters() {
  std::mt19937 random(3);
  std::string letters(kFirstDealSeeds, 'U');
  for (char& letter : letters) letter = "WLUN"[random() % 4];
  return letters;
}

// Published FNV-1a values. The empty text gives the starting value itself, and "a" tells this
// variant from FNV-1, which multiplies before it mixes in the byte.
TEST(FirstDealTableTest, HashesAsFnv1aDoes) {
  EXPECT_EQ(Fnv1a32(""), 0x811c9dc5u);
  EXPECT_EQ(Fnv1a32("a"), 0xe40c292cu);
  EXPECT_EQ(Fnv1a32("foobar"), 0xbf9cf968u);
}

TEST(FirstDealTableTest, ATableReadsBackLetterForLetter) {
  const std::string letters = SomeLetters();
  const std::string text = FirstDealTableText(letters);
  EXPECT_TRUE(text.starts_with("twofold first deals 1\n" + letters.substr(0, 10)));
  // The last line's tail is 18 characters: the line break and "fnv1a32 " make 9, then come 8 hex
  // digits and the closing line break.
  EXPECT_EQ(text.substr(text.size() - 18, 9), "\nfnv1a32 ");
  EXPECT_EQ(text.back(), '\n');
  const auto table = ParseFirstDealTable(text);
  ASSERT_TRUE(std::holds_alternative<FirstDealTable>(table)) << std::get<std::string>(table);
  const FirstDealTable& read = std::get<FirstDealTable>(table);
  // Both ends of the table are among the seeds, so a table read one letter off would show.
  for (int seed : {0, 1, 4242, 65535}) {
    const FirstDealVerdict expected = letters[seed] == 'W'   ? FirstDealVerdict::Winnable
                                      : letters[seed] == 'L' ? FirstDealVerdict::NotWinnable
                                      : letters[seed] == 'N' ? FirstDealVerdict::NeverDealt
                                                             : FirstDealVerdict::Unsettled;
    EXPECT_EQ(read.At(seed), expected) << seed;
  }
}

// Several texts are wrong in more than one way, and the expected message fixes the order of the
// checks. The carriage return also makes the text too long, yet the first line is reported; the X
// also spoils the hash, yet the letter is reported.
TEST(FirstDealTableTest, ADamagedOrForeignTableIsRefused) {
  const std::string good = FirstDealTableText(SomeLetters());
  const size_t second = good.find('\n') + 1;
  struct Damage {
    const char* name;
    std::string text;
    const char* message;
  };
  std::string letter = good;
  letter[second + 100] = 'X';
  std::string flipped = good;
  // Seed 7 gets another permitted letter, so the length and letter checks pass and only the hash
  // can notice.
  flipped[second + 7] = flipped[second + 7] == 'W' ? 'L' : 'W';
  std::string upper = good;
  // Covers the 8 hex digits and stops before the final line break.
  for (size_t i = upper.size() - 9; i < upper.size() - 1; ++i)
    upper[i] = static_cast<char>(std::toupper(upper[i]));
  std::string crlf = good;
  crlf.insert(second - 1, "\r");
  const Damage damages[] = {
      {"another version", "twofold first deals 2" + good.substr(second - 1), "first line"},
      {"no table", "seed,time,verdict\n", "first line"},
      {"cut", good.substr(0, good.size() - 1), "bytes, not"},
      {"longer", good + "W", "bytes, not"},
      {"crlf", crlf, "first line"},
      {"letter", letter, "something else than W, L, U and N (at seed 100)"},
      {"flipped", flipped, "hash line does not match"},
      {"upper-case hash", upper, "hash line does not match"},
  };
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.name);
    // A hash made of decimal digits alone has no upper case, so the text would be undamaged and
    // rightly accepted.
    if (std::string(damage.name) == "upper-case hash" && upper == good) continue;
    const auto table = ParseFirstDealTable(damage.text);
    ASSERT_TRUE(std::holds_alternative<std::string>(table));
    EXPECT_NE(std::get<std::string>(table).find(damage.message), std::string::npos)
        << std::get<std::string>(table);
  }
}

// A name is either a full time of day or a decimal number. Numbers are the seed value times 256:
// 16776960 / 256 is 65535. So 257 is refused as no multiple, 16777216 as one past the last seed,
// and 0x100 although it equals 256.
TEST(FirstDealTableTest, ADealThatSeedingAloneGivesIsNamedByItsSeedValue) {
  // Times of day from the study of every first deal, and states seeding leaves.
  EXPECT_EQ(FirstDealSeedOfName("00:00:00.00"), 0);
  EXPECT_EQ(FirstDealSeedOfName("01:56:16.74"), 1);
  EXPECT_EQ(FirstDealSeedOfName("00:07:07.98"), 65535);
  EXPECT_EQ(FirstDealSeedOfName("256"), 1);
  EXPECT_EQ(FirstDealSeedOfName("16776960"), 65535);
  for (const char* name :
       {"257", "16777216", "unshuffled", "", "24:00:00.00", "1:56:16.74", "-256", "0x100"}) {
    EXPECT_FALSE(FirstDealSeedOfName(name)) << name;
  }
}

}  // namespace
}  // namespace twofold::testing
