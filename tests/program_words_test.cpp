// The words each program says about itself agree: every option its command line takes
// has a line in its --help and an entry in its manual page, and neither names one it
// does not take. A failure says what to add where.
#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/wait.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/file_bytes.h"

namespace twofold::testing {
namespace {

namespace fs = std::filesystem;

// One row of the table the option test runs over. The paths in parsers and manualPage are relative
// to kSource; helpSource is text for the failure messages and is not opened.
struct Program {
  std::string name;
  std::string binary;
  std::vector<std::string> parsers;  // the sources whose literals are its options
  std::string helpSource;            // where its --help text lies
  std::string manualPage;
};

const fs::path kSource = TWOFOLD_SOURCE_DIR;

std::vector<Program> Programs() {
  return {{"twofold",
           TWOFOLD_GAME_BINARY,
           {"game_command_line.cpp"},
           "main.cpp (kHelp)",
           "assets/man/twofold.6"},
          {"twofold-replay",
           TWOFOLD_REPLAY_BINARY,
           {"tools/replay/main.cpp"},
           "tools/replay/main.cpp (kHelp)",
           "assets/man/twofold-replay.1"},
          {"twofold-solve",
           TWOFOLD_SOLVE_BINARY,
           {"tools/solve/solve_options.cpp", "tools/solve/main.cpp"},
           "tools/solve/solve_help.h (kHelp)",
           "assets/man/twofold-solve.1"}};
}

bool OptionCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
}

// "--name" at the start of the text.
std::string OptionAt(const std::string& text, size_t at) {
  // An empty result means there is no option here. A letter must follow the two hyphens, so a bare
  // "--" is none; the size test has to come before text[at + 2] is read. A position past the end
  // of the text makes compare throw.
  if (text.compare(at, 2, "--") != 0 || at + 2 >= text.size() || text[at + 2] < 'a' ||
      text[at + 2] > 'z') {
    return {};
  }
  // Stops at the first character that cannot be part of a name: "--seed=5" and "--seed N" both
  // give "--seed".
  size_t end = at + 2;
  while (end < text.size() && OptionCharacter(text[end])) ++end;
  return text.substr(at, end - at);
}

// Every string literal of the sources that is an option and nothing else: "--seed".
std::set<std::string> TakenOptions(const Program& program) {
  std::set<std::string> options;
  for (const std::string& source : program.parsers) {
    const std::string text = ReadFileBytes(kSource / source);
    // The search runs over the raw source text: at is the opening quote and at + 1 the first
    // hyphen. A quoted option in a source comment counts as well.
    for (size_t at = text.find("\"--"); at != std::string::npos; at = text.find("\"--", at + 1)) {
      const std::string option = OptionAt(text, at + 1);
      // The closing quote must follow at once, which leaves out messages that merely begin with an
      // option. With the opening quote at 10, "--seed" fills 11 to 16 and the closing quote is
      // looked for at 17.
      if (!option.empty() && text.compare(at + 1 + option.size(), 1, "\"") == 0) {
        options.insert(option);
      }
    }
  }
  return options;
}

// The options of the --help text: the lines that begin with one, after the indent.
std::set<std::string> HelpOptions(const std::string& help) {
  std::set<std::string> options;
  std::istringstream lines(help);
  std::string line;
  while (std::getline(lines, line)) {
    const size_t first = line.find_first_not_of(' ');
    // Lines without an indent and blank ones hold no entry. In the rest the option must come
    // first: "  -h, --help" would give none.
    if (first == 0 || first == std::string::npos) continue;
    const std::string option = OptionAt(line, first);
    if (!option.empty()) options.insert(option);
  }
  return options;
}

// The options the manual page's OPTIONS section has entries for: the first line after
// each ".TP".
std::set<std::string> ManualOptions(const std::string& page) {
  std::set<std::string> options;
  std::istringstream lines(page);
  std::string line;
  bool inOptions = false;
  bool afterTp = false;
  while (std::getline(lines, line)) {
    // A section heading sets the flag anew, so entries of later sections are not counted. The
    // OPTIONS heading must match to the character.
    if (line.starts_with(".SH")) inOptions = line == ".SH OPTIONS";
    if (!inOptions) continue;
    if (afterTp) {
      std::string plain;
      for (size_t i = 0; i < line.size(); ++i) {
        // The page writes a hyphen as a backslash and a hyphen; the pair becomes one character, so
        // ".B \-\-seed" reads ".B --seed" and the option is found at 3.
        if (line.compare(i, 2, "\\-") == 0) {
          plain += '-';
          ++i;
        } else {
          plain += line[i];
        }
      }
      const size_t at = plain.find("--");
      if (at != std::string::npos) {
        const std::string option = OptionAt(plain, at);
        if (!option.empty()) options.insert(option);
      }
    }
    // Set after the line is handled, so the flag speaks of the line before: just the one line
    // after a ".TP" is searched for an option.
    afterTp = line == ".TP";
  }
  return options;
}

std::string HelpOf(const std::string& binary) {
  std::string output;
  // The quotes keep a path with spaces in one piece. The pipe carries standard output alone, so
  // help printed to standard error would count as missing.
  FILE* pipe = ::popen(("'" + binary + "' --help").c_str(), "r");
  if (pipe == nullptr) return output;
  char buffer[4096];
  for (size_t got; (got = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, got);
  ::pclose(pipe);
  return output;
}

std::string Escaped(const std::string& option) {
  std::string escaped;
  // The reverse of the unescaping in ManualOptions, so that the line a failure suggests can be
  // pasted into the page: "--seed" becomes "\-\-seed".
  for (const char c : option) escaped += c == '-' ? std::string("\\-") : std::string(1, c);
  return escaped;
}

TEST(ProgramWordsTest, EveryOptionIsInTheHelpAndTheManualPageAndNothingElse) {
  for (const Program& program : Programs()) {
    SCOPED_TRACE(program.name);
    const std::set<std::string> taken = TakenOptions(program);
    // With nothing found, the loop over taken would check nothing. A failure here ends the whole
    // test, the remaining programs included.
    ASSERT_GT(taken.size(), 3u) << "no options found in the parser's sources";
    const std::set<std::string> help = HelpOptions(HelpOf(program.binary));
    const std::set<std::string> manual = ManualOptions(ReadFileBytes(kSource / program.manualPage));
    for (const std::string& option : taken) {
      EXPECT_TRUE(help.contains(option))
          << program.name << " takes " << option << ", but `" << program.name
          << " --help` does not list it: add a line \"  " << option << "  what it does\" to "
          << program.helpSource << ".";
      EXPECT_TRUE(manual.contains(option))
          << program.name << " takes " << option << ", but " << program.manualPage
          << " has no entry for it: add \".TP\", then \".B " << Escaped(option) << "\" (or \".BI "
          << Escaped(option)
          << " \" VALUE\"\" when it takes a value) and a sentence that says what it does, "
             "to its OPTIONS section.";
    }
    for (const std::string& option : help) {
      EXPECT_TRUE(taken.contains(option))
          << "`" << program.name << " --help` lists " << option << ", which " << program.name
          << " does not take: mend " << program.helpSource << ".";
    }
    for (const std::string& option : manual) {
      EXPECT_TRUE(taken.contains(option))
          << program.manualPage << " has an entry for " << option << ", which " << program.name
          << " does not take: mend its OPTIONS section.";
    }
  }
}

// Every manual page names the other two.
TEST(ProgramWordsTest, EveryManualPageSeesTheOthers) {
  const std::vector<std::pair<std::string, std::string>> pages = {
      {"assets/man/twofold.6", "twofold (6)"},
      {"assets/man/twofold-replay.1", "twofold\\-replay (1)"},
      {"assets/man/twofold-solve.1", "twofold\\-solve (1)"}};
  for (const auto& [page, self] : pages) {
    const std::string text = ReadFileBytes(kSource / page);
    // Runs to the end of the page. Without the heading, find gives npos and substr throws
    // std::out_of_range, which fails the test.
    const std::string seeAlso = text.substr(text.find(".SH SEE ALSO"));
    for (const auto& [other, reference] : pages) {
      if (other == page) continue;
      EXPECT_NE(seeAlso.find(".BR " + reference), std::string::npos)
          << page << ": SEE ALSO does not name " << reference << "; add \".BR " << reference
          << "\" there.";
    }
  }
}

}  // namespace
}  // namespace twofold::testing
