/*
 * Checks the shipped data files by exact text or by layout: line endings, line counts, record size
 * and the range of characters.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/shipped_files.h"

namespace twofold::testing {
namespace {

TEST(ShippedDataTest, TheInstructionsFlagStartsOn) {
  EXPECT_EQ(ReadShippedFile("instr.dat"), "\"(ON) \"\r\n");
}

TEST(ShippedDataTest, TheSettingsAreSevenLinesEndingInCrLf) {
  const std::string zarn = ReadShippedFile("zarn.dat");
  EXPECT_EQ(std::count(zarn.begin(), zarn.end(), '\n'), 7);
  EXPECT_EQ(std::count(zarn.begin(), zarn.end(), '\r'), 7);
  // Equal counts alone would not prove that the bytes are paired, so each LF is checked for a CR
  // directly before it.
  for (size_t at = zarn.find('\n'); at != std::string::npos; at = zarn.find('\n', at + 1)) {
    // An LF at position 0 would have nothing before it to read.
    ASSERT_GT(at, 0u);
    EXPECT_EQ(zarn[at - 1], '\r');
  }
  EXPECT_EQ(zarn.find(' '), std::string::npos);
  EXPECT_TRUE(zarn.ends_with("\r\n8\r\n1\r\n1\r\n"));
}

TEST(ShippedDataTest, TheHelpTextIsPagesOfPrintableRecords) {
  const std::string help = ReadShippedFile("readme.cnv");
  // Records are 80 bytes without separators, so 50 of them are 4000 bytes.
  ASSERT_EQ(help.size() % 80, 0u);
  EXPECT_GE(help.size() / 80, 50u);  // at least two pages of 25 lines
  EXPECT_TRUE(std::all_of(help.begin(), help.end(), [](char c) { return c >= 32 && c <= 126; }));
  EXPECT_EQ(help.find('\r'), std::string::npos);
  EXPECT_NE(help.find("Go Back"), std::string::npos);
}

}  // namespace
}  // namespace twofold::testing
