/*
 * Pins down the replay script language from both sides: text parsed into commands, and commands
 * formatted back into text. Parsing yields a variant, either the whole list of commands or one
 * error with a line number, so each test first settles which of the two it holds. The tables of
 * good and bad lines mark the edges of what is accepted, and the round trip shows that formatted
 * text parses to the same thing. The time of day parser is tested apart, since it returns an
 * optional and does not touch script commands.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "tools/replay/replay_script.h"

namespace twofold::testing {
namespace {

using Kind = ScriptCommand::Kind;

// Line number 1 fits because each expected command comes from a script of a single line.
ScriptCommand Command(Kind kind) {
  ScriptCommand command;
  command.kind = kind;
  command.lineNumber = 1;
  return command;
}

TEST(ParseScriptTest, GoodLines) {
  struct Case {
    const char* line;
    ScriptCommand expected;
  };
  auto point = [](Kind kind, int x, int y) {
    ScriptCommand c = Command(kind);
    c.x = x;
    c.y = y;
    return c;
  };
  auto button = [](Kind kind, MouseButton b) {
    ScriptCommand c = Command(kind);
    c.button = b;
    return c;
  };
  // A key carries either a character or a scan code: the arrows have character 0 and a scan code,
  // the others a character and scan code 0.
  auto key = [](uint8_t character, uint8_t scanCode = 0) {
    ScriptCommand c = Command(Kind::Key);
    c.character = character;
    c.scanCode = scanCode;
    return c;
  };
  auto wait = [](int64_t micro) {
    ScriptCommand c = Command(Kind::Wait);
    c.microseconds = micro;
    return c;
  };
  auto file = [](Kind kind, const char* path) {
    ScriptCommand c = Command(kind);
    c.path = path;
    return c;
  };
  // The table holds the edges as well as plain cases: 639 and 479 are the last valid coordinates,
  // and tabs, repeated blanks, a trailing comment and a carriage return are all skipped. Fractions
  // beyond a microsecond are cut, not rounded, so 1.0000019 seconds gives 1000001.
  const Case cases[] = {
      {"move 0 0", point(Kind::Move, 0, 0)},
      {"move 639 479", point(Kind::Move, 639, 479)},
      {"  click\t100   200  ", point(Kind::Click, 100, 200)},
      {"click 5 7 # the deal button", point(Kind::Click, 5, 7)},
      {"down left", button(Kind::Down, MouseButton::Left)},
      {"down middle", button(Kind::Down, MouseButton::Middle)},
      {"up right\r", button(Kind::Up, MouseButton::Right)},
      {"key 27", key(27)},
      {"key 255", key(255)},
      {"key 5", key(5)},  // digits are always a code
      {"key a", key('a')},
      {"key ~", key('~')},
      {"key up", key(0, 72)},  // the arrows as the keyboard gives them
      {"key down", key(0, 80)},
      {"key left", key(0, 75)},
      {"key right", key(0, 77)},
      {"wait 2", wait(2000000)},
      {"wait 0.05", wait(50000)},
      {"wait .5", wait(500000)},
      {"wait 0", wait(0)},
      {"wait 1.0000019", wait(1000001)},
      {"idle", Command(Kind::Idle)},
      {"shot table.png", file(Kind::Shot, "table.png")},
      {"text out/grid.txt", file(Kind::Text, "out/grid.txt")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    auto parsed = ParseScript(c.line);
    // The message after << is evaluated only when the check fails, so std::get finds an error
    // there and does not throw on good lines.
    ASSERT_TRUE(std::holds_alternative<std::vector<ScriptCommand>>(parsed))
        << std::get<ScriptError>(parsed).message;
    const auto& commands = std::get<std::vector<ScriptCommand>>(parsed);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0], c.expected);
  }
}

TEST(ParseScriptTest, CommentsAndBlankLinesKeepTheLineNumbers) {
  // Counting every line, the commands stand on 4, 6 and 7. The last has no newline after it and
  // must still be read.
  auto parsed = ParseScript("# start-up\n\n   \r\nidle\n  # note\r\nkey 13\nidle");
  const auto& commands = std::get<std::vector<ScriptCommand>>(parsed);
  ASSERT_EQ(commands.size(), 3u);
  EXPECT_EQ(commands[0].lineNumber, 4);
  EXPECT_EQ(commands[1].lineNumber, 6);
  EXPECT_EQ(commands[2].lineNumber, 7);
  // A script without commands is valid and gives an empty list, not an error.
  EXPECT_TRUE(std::get<std::vector<ScriptCommand>>(ParseScript("")).empty());
}

TEST(ParseScriptTest, MalformedLinesAreReportedWithTheirNumber) {
  // Many of these are one step from a good line: 640 and 480 are just past the edge, 256 is past a
  // byte, and a capital letter makes a word unknown.
  const char* bad[] = {
      "jump 1 2",         "Move 1 2", "move 1",     "move 1 2 3",    "move 640 0", "move 0 480",
      "move -1 0",        "move x 0", "click 1",    "click 1.5 2",   "down",       "down both",
      "up left right",    "key",      "key 0",      "key 256",       "key ab",     "key -1",
      "key 27 27",        "key Up",   "key upp",    "key home",      "wait",       "wait -1",
      "wait 1e3",         "wait .",   "wait 1.2.3", "wait 10000000", "idle now",   "shot",
      "shot a.png b.png", "text",
  };
  for (const char* line : bad) {
    SCOPED_TRACE(line);
    // The bad line sits third, after a command and a comment, so a parser that counted only
    // commands would report 2.
    auto parsed = ParseScript(std::string("idle\n# fine\n") + line + "\nidle\n");
    ASSERT_TRUE(std::holds_alternative<ScriptError>(parsed));
    EXPECT_EQ(std::get<ScriptError>(parsed).lineNumber, 3);
    EXPECT_FALSE(std::get<ScriptError>(parsed).message.empty());
  }
}

// A script written by a program reads back as the commands it was written from.
TEST(FormatScriptCommandTest, EveryCommandReadsBackAsItself) {
  // Only lines already in the formatter's own spelling belong here, since the text must come back
  // exactly. A line such as "wait .5" parses but would return spelled differently.
  const char* lines[] = {
      "move 0 479", "click 608 410", "down left",  "up middle", "down right", "key 13",
      "key 32",     "key 5",         "key 35",     "key a",     "key ~",      "key up",
      "key down",   "key left",      "key right",  "wait 30",   "wait 0.05",  "wait 1.000001",
      "idle",       "shot end.png",  "text a.txt",
  };
  for (const char* line : lines) {
    SCOPED_TRACE(line);
    const auto parsed = ParseScript(line);
    ASSERT_TRUE(std::holds_alternative<std::vector<ScriptCommand>>(parsed));
    const ScriptCommand& command = std::get<std::vector<ScriptCommand>>(parsed).at(0);
    EXPECT_EQ(FormatScriptCommand(command), line);
  }
  // Characters that would read back as something else are written as their codes.
  ScriptCommand hash = Command(Kind::Key);
  // A bare # would start a comment, and a bare 7 would be read as code 7, not as the digit, whose
  // code is 55.
  hash.character = '#';
  EXPECT_EQ(FormatScriptCommand(hash), "key 35");
  hash.character = '7';
  EXPECT_EQ(FormatScriptCommand(hash), "key 55");
}

TEST(ParseTimeOfDayTest, HoursMinutesSecondsAndHundredths) {
  // The result is microseconds since midnight. Noon is 43,200,000,000, too large for 32 bits,
  // hence the LL.
  EXPECT_EQ(ParseTimeOfDay("12:00:00.00"), 12LL * 3600 * 1000000);
  EXPECT_EQ(ParseTimeOfDay("23:59:59.99"), 86399LL * 1000000 + 990000);
  EXPECT_EQ(ParseTimeOfDay("00:00:00.00"), 0);
  // The hundredths may be left out altogether, but a single digit after the point is refused
  // below.
  EXPECT_EQ(ParseTimeOfDay("07:30:15"), (7LL * 3600 + 30 * 60 + 15) * 1000000);
  for (const char* bad : {"24:00:00.00", "12:60:00.00", "12:00:60.00", "1:00:00.00", "12:00:00.0",
                          "12:00:00,00", "12-00-00.00", "", "noon"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(ParseTimeOfDay(bad).has_value());
  }
}

}  // namespace
}  // namespace twofold::testing
