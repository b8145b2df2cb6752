#include "menus/exit_menu.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/program.h"
#include "tests/support/fatal_expect.h"
#include "tests/support/test_host.h"

namespace twofold::testing {
namespace {

TEST(InstructionsFlagTest, ReadsTheQuotedFlagsWithTheirBlanksAndTheUnquotedWithout) {
  struct Case {
    const char* file;
    const char* flag;
  };
  const Case cases[] = {
      {"\"(ON) \"\r\n", "(ON) "},  {"\"(OFF)\"\r\n", "(OFF)"},
      {"(ON) \r\n", "(ON)"},  // the trailing blank of an unquoted item is dropped
      {" \t\n\"(ON) \"", "(ON) "}, {"(OFF),more\r\n", "(OFF)"},
  };
  for (const Case& c : cases) {
    TestHost host;
    Program program(host);
    host.files["instr.dat"] = c.file;
    ReadInstructionsFlag(program);
    EXPECT_EQ(program.menus.InstructionsFlag, c.flag) << c.file;
  }
}

TEST(InstructionsFlagTest, WritesTheFlagQuotedOnOneLine) {
  TestHost host;
  Program program(host);
  host.files["instr.dat"] = "\"(OFF)\"\r\n";
  program.menus.InstructionsFlag = "(ON) ";
  WriteInstructionsFlag(program);
  EXPECT_EQ(host.files["instr.dat"], std::string("\x22\x28\x4F\x4E\x29\x20\x22\x0D\x0A"));
  program.menus.InstructionsFlag = "(OFF)";
  WriteInstructionsFlag(program);
  EXPECT_EQ(host.files["instr.dat"], std::string("\x22\x28\x4F\x46\x46\x29\x22\x0D\x0A"));
}

TEST(InstructionsFlagTest, WritingWhenTheOldFileHasGoneWritesItAnew) {
  TestHost host;
  Program program(host);
  program.menus.InstructionsFlag = "(OFF)";
  WriteInstructionsFlag(program);
  EXPECT_EQ(host.files["instr.dat"], "\"(OFF)\"\r\n");
  EXPECT_TRUE(host.problems.empty());
}

TEST(InstructionsFlagTest, AMissingOrEmptyFileAtStartUpEndsTheProgram) {
  TestHost host;
  Program program(host);
  program.machine.SetGraphicsMode();
  ExpectFatal(
      host, [&] { ReadInstructionsFlag(program); }, "File not found", "instr.dat");
  host.files["instr.dat"] = "\r\n";
  ExpectFatal(
      host, [&] { ReadInstructionsFlag(program); }, "Input past end of file", "instr.dat");
}

}  // namespace
}  // namespace twofold::testing
