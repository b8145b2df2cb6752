// Every file the program reads, spoilt in every way a disk or a player can spoil it,
// with the whole program run over it on the headless host: each case is read as the
// design says or refused with a clear message, never a crash or a hang, and nothing
// is written but the files the design writes.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "engine/program.h"
#include "host/files/working_directory.h"
#include "host/headless/headless_host.h"
#include "tests/support/file_bytes.h"
#include "tests/support/without_file_override.h"
#include "tools/replay/replay_script.h"
#include "tools/replay/script_driver.h"

namespace twofold::testing {
namespace {

namespace fs = std::filesystem;

enum class Spoil {
  Missing,
  Empty,
  Truncated,   // the first half of the shipped file
  Garbage,     // 2000 bytes of noise
  Huge,        // the shipped file followed by 8 MiB of padding
  LineFeeds,   // CR LF turned into LF
  Returns,     // CR LF turned into CR
  Replaced,    // the case's own bytes
  Directory,   // a directory of that name
  Unopenable,  // a link that points at itself: no one, root included, can open it
  NoReadPermission,
  // Beside the file, at the name its replace writes first: a pipe or a directory at
  // the temporary name of earlier versions, a directory at this run's own.
  PipeAtOldTemporary,
  DirectoryAtOldTemporary,
  DirectoryAtTemporary,
};

// What the program must do with it.
struct Outcome {
  int status = 0;          // 0: the script ran out with the program still going
  std::string fatal;       // the fatal report's message, when status is 1
  std::string screenText;  // a text the screen shows at the end
  std::string culprit;     // the file the fatal report names, when it is not the case's
};

struct BadFileCase {
  const char* label;
  const char* file;
  Spoil spoil;
  std::string bytes;  // for Spoil::Replaced
  Outcome outcome;
};

void PrintTo(const BadFileCase& c, std::ostream* out) {
  *out << c.file << " " << c.label;
}

// Quoted texts of the design, and the engine's answer to an unusable game file.
Outcome Shows(const char* text) {
  return {0, "", text, ""};
}
Outcome Fatal(const char* message, std::string culprit = {}) {
  return {1, message, message, std::move(culprit)};
}
const Outcome kLoads = Shows("Cards left:");
const Outcome kNewDealInstead = Shows("Game file damaged: new deal instead");

std::string Noise(size_t size) {
  std::mt19937 random(8);
  std::string bytes(size, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random());
  return bytes;
}

std::string Without(std::string text, char dropped) {
  std::erase(text, dropped);
  return text;
}

// A valid saved game: the unshuffled deck laid out, as the program writes it.
std::string SavedGame(int firstCard, int nextStockIndex) {
  std::string file;
  auto line = [&file](const std::string& first, int value) {
    file += first + "," + std::to_string(value) + "\r\n";
  };
  for (int i = 1; i <= 129; ++i) line(std::to_string(i), i <= 40 ? (i - 1) % 52 + 1 : 0);
  for (int i = 1; i <= 64; ++i) line(std::to_string(i), (i + 39) % 52 + 1);
  for (int i = 1; i <= 64; ++i) line(std::to_string(i), 0);
  line("\"pile count\"", nextStockIndex);
  line("\"dealt count\"", 0);
  file.replace(file.find(',') + 1, 1, std::to_string(firstCard));
  return file;
}

// The files written in a directory, names and bytes, dot files included.
std::map<std::string, std::string> Listing(const fs::path& directory) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(directory)) {
    const std::string name = entry.path().filename().string();
    if (name.ends_with(".script")) continue;
    const fs::file_status status = fs::symlink_status(entry.path());
    files[name] = fs::is_regular_file(status) ? ReadFileBytes(entry.path()) : "(not a file)";
  }
  return files;
}

// Keeps the text grid at each "text" command of the script instead of writing it.
class TextCapture final : public ReplaySnapshots {
 public:
  bool WriteShot(const std::string&) override { return true; }
  bool WriteText(const std::string&) override {
    if (program != nullptr) grids.push_back(program->machine.TextGridSnapshot());
    return true;
  }
  Program* program = nullptr;
  std::vector<std::string> grids;
};

class BadFilesTest : public ::testing::TestWithParam<BadFileCase> {
 protected:
  void SetUp() override {
    previous_ = fs::current_path();
    std::string pattern = (fs::temp_directory_path() / "twofold-bad-files-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    directory_ = pattern;
    fs::copy(TWOFOLD_DATA_DIR, directory_, fs::copy_options::recursive);
    std::ofstream(directory_ / "savegame.dat", std::ios::binary) << SavedGame(1, 41);
    std::ofstream(directory_ / "strtgame.dat", std::ios::binary) << SavedGame(1, 41);
    fs::current_path(directory_);
  }
  void TearDown() override {
    fs::current_path(previous_);
    fs::remove_all(directory_);
  }

  void SpoilFile(const BadFileCase& c) {
    const fs::path path = c.file;
    const std::string shipped = ReadFileBytes(path);
    auto write = [&path](const std::string& bytes) {
      fs::remove_all(path);
      std::ofstream(path, std::ios::binary) << bytes;
    };
    switch (c.spoil) {
      case Spoil::Missing:
        fs::remove(path);
        break;
      case Spoil::Empty:
        write("");
        break;
      case Spoil::Truncated:
        write(shipped.substr(0, shipped.size() / 2));
        break;
      case Spoil::Garbage:
        write(Noise(2000));
        break;
      case Spoil::Huge:
        write(shipped + std::string(8u << 20, c.file[0] == 'r' ? ' ' : '\n'));
        break;
      case Spoil::LineFeeds:
        write(Without(shipped, '\r'));
        break;
      case Spoil::Returns:
        write(Without(shipped, '\n'));
        break;
      case Spoil::Replaced:
        write(c.bytes);
        break;
      case Spoil::Directory:
        fs::remove(path);
        fs::create_directory(path);
        break;
      case Spoil::Unopenable:
        fs::remove(path);
        fs::create_symlink(c.file, path);
        break;
      case Spoil::NoReadPermission:
        fs::permissions(path, fs::perms::none);
        break;
      case Spoil::PipeAtOldTemporary:
        ASSERT_EQ(::mkfifo(OldTemporaryName(c.file).c_str(), 0600), 0);
        break;
      case Spoil::DirectoryAtOldTemporary:
        fs::create_directory(OldTemporaryName(c.file));
        break;
      case Spoil::DirectoryAtTemporary:
        fs::create_directory(TemporaryFileName(c.file));
        break;
    }
  }

  static std::string OldTemporaryName(const std::string& file) { return "." + file + ".tmp"; }

  fs::path previous_;
  fs::path directory_;
};

// Leaves the title, leaves the help viewer (the shipped flag opens it), then takes the
// game menu's item for the game file under test: the saved game is continued, the
// start position replayed, or else a new game started. The screen is looked at while
// the cards are laid out, and again once the table waits for the player.
std::string ScriptFor(const std::string& file) {
  std::string script = "key 32\nclick 316 440\n";
  if (file == "savegame.dat") {
    script += "click 276 232\n";
  } else if (file == "strtgame.dat") {
    script += "click 276 200\n";
  } else {
    script += "click 276 264\n";
  }
  return script + "wait 0.5\ntext laying-out\nidle\ntext table\n";
}

TEST_P(BadFilesTest, IsReadOrRefusedClearly) {
  const BadFileCase& c = GetParam();
  // Permission bits hold for root too, for as long as the test runs.
  const WithoutFileOverride unprivileged;
  ASSERT_TRUE(unprivileged.holds()) << "root's way past permission bits could not be dropped";
  // What an unreadable file holds can be listed only from before its bits were taken.
  const std::string unspoiled =
      c.spoil == Spoil::NoReadPermission ? ReadFileBytes(directory_ / c.file) : "";
  SpoilFile(c);
  std::map<std::string, std::string> before = Listing(directory_);
  if (c.spoil == Spoil::NoReadPermission) before[c.file] = unspoiled;

  auto parsed = ParseScript(ScriptFor(c.file));
  ASSERT_TRUE(std::holds_alternative<std::vector<ScriptCommand>>(parsed));
  TextCapture snapshots;
  ScriptDriver driver(std::get<std::vector<ScriptCommand>>(std::move(parsed)), {}, snapshots);
  HeadlessHost host(driver);
  auto program = std::make_unique<Program>(host);
  snapshots.program = program.get();
  ::testing::internal::CaptureStderr();
  const int status = RunProgram(*program);
  const std::string problems = ::testing::internal::GetCapturedStderr();
  std::string screen = program->machine.TextGridSnapshot();
  for (const std::string& grid : snapshots.grids) screen += grid;

  // A fatal report waits for its key, so the script's clicks never come; every other
  // case must reach the player's next click.
  if (c.outcome.fatal.empty()) {
    EXPECT_EQ(driver.error(), "") << "the program stopped waiting for the player";
  }
  EXPECT_EQ(status, c.outcome.status) << problems << screen;
  if (!c.outcome.fatal.empty()) {
    EXPECT_NE(problems.find(c.outcome.fatal), std::string::npos) << problems;
    // A picture too large for the page is only found when it is drawn, by whom the
    // report cannot tell; every other report names the file.
    if (c.outcome.fatal != std::string("Illegal function call")) {
      const std::string culprit = c.outcome.culprit.empty() ? c.file : c.outcome.culprit;
      EXPECT_NE(problems.find("(" + culprit + ")"), std::string::npos)
          << "the report names the file: " << problems;
    }
    EXPECT_NE(screen.find("Hit any key to return to system"), std::string::npos) << screen;
  }
  EXPECT_NE(screen.find(c.outcome.screenText), std::string::npos) << screen;

  // Nothing is written but what a run writes anyway: the saved game at every turn, the
  // start position of a new shuffled deal chosen as such, and an empty help file where
  // there was none. A new deal laid out instead of a game file writes no start
  // position before its first move: the last deal stays to be replayed. A damaged game
  // file is kept, as it was, under its copy's name.
  if (c.spoil == Spoil::NoReadPermission) {
    fs::permissions(directory_ / c.file, fs::perms::owner_all, fs::perm_options::add);
  }
  const bool gameFile =
      c.file == std::string("savegame.dat") || c.file == std::string("strtgame.dat");
  std::map<std::string, std::string> after = Listing(directory_);
  std::map<std::string, std::string> expected = before;
  if (status == 0) {
    after.erase("savegame.dat");
    expected.erase("savegame.dat");
    if (!gameFile) {
      after.erase("strtgame.dat");
      expected.erase("strtgame.dat");
    }
    if (c.spoil == Spoil::Missing && std::string(c.file) == "readme.cnv")
      expected["readme.cnv"] = "";
  }
  if (gameFile && c.outcome.screenText == kNewDealInstead.screenText) {
    const std::string copy =
        c.file == std::string("savegame.dat") ? "savegame.bad" : "strtgame.bad";
    expected[copy] = before.at(c.file);
  }
  // A pipe where a replace would have left its temporary file is cleared as a leftover.
  if (c.spoil == Spoil::PipeAtOldTemporary) expected.erase(OldTemporaryName(c.file));
  EXPECT_EQ(after, expected);
}

std::string ShippedLine(const char* file, int count) {
  const std::string text = ReadFileBytes(fs::path(TWOFOLD_DATA_DIR) / file);
  size_t end = 0;
  for (int i = 0; i < count; ++i) end = text.find('\n', end) + 1;
  return text.substr(0, end);
}

std::vector<BadFileCase> Cases() {
  std::vector<BadFileCase> cases;
  auto add = [&cases](const char* label, const char* file, Spoil spoil, Outcome outcome,
                      std::string bytes = {}) {
    cases.push_back({label, file, spoil, std::move(bytes), std::move(outcome)});
  };
  // A picture: the first, one in the middle and the last of the load order.
  for (const char* picture : {"hrtKing.s16", "card.s16", "redk.s16"}) {
    add("Missing", picture, Spoil::Missing, Fatal("File not found"));
    add("Empty", picture, Spoil::Empty, Fatal("Bad file mode"));
    add("Truncated", picture, Spoil::Truncated, Fatal("Bad file mode"));
    add("Huge", picture, Spoil::Huge, kLoads);
    add("Directory", picture, Spoil::Directory, Fatal("Path/File access error"));
    add("Unopenable", picture, Spoil::Unopenable, Fatal("Path/File access error"));
    add("NoReadPermission", picture, Spoil::NoReadPermission, Fatal("Path/File access error"));
  }
  // A length field beyond the buffer, and an image too large for the page.
  add("LengthPastItsBuffer", "card.s16", Spoil::Replaced, Fatal("Bad file mode"),
      std::string("\xfd\0\0\0\0\xff\xff", 7) + std::string(0xffff, '\0'));
  add("HeaderOnly", "blk7.s16", Spoil::Replaced, Fatal("Bad file mode"),
      std::string("\xfd\0\0\0\0\x08\0", 7));
  add("ImageWiderThanThePage", "card.s16", Spoil::Replaced, Fatal("Illegal function call"),
      std::string("\xfd\0\0\0\0\x06\x00\xd0\x07\x01\x00\0\0", 13));
  add("Garbage", "heart.s16", Spoil::Garbage, Fatal("Bad file mode"));

  for (const char* file : {"zarn.dat", "instr.dat"}) {
    add("Missing", file, Spoil::Missing, Fatal("File not found"));
    add("Empty", file, Spoil::Empty, Fatal("Input past end of file"));
    add("Directory", file, Spoil::Directory, Fatal("Path/File access error"));
    add("Unopenable", file, Spoil::Unopenable, Fatal("Path/File access error"));
    add("NoReadPermission", file, Spoil::NoReadPermission, Fatal("Path/File access error"));
    add("LineFeeds", file, Spoil::LineFeeds, kLoads);
    add("Returns", file, Spoil::Returns, kLoads);
    add("Huge", file, Spoil::Huge, kLoads);
  }
  add("Truncated", "zarn.dat", Spoil::Truncated, Fatal("Input past end of file"));
  // The noise holds a character 26, which ends a text file before its fifteenth number.
  add("Garbage", "zarn.dat", Spoil::Garbage, Fatal("Input past end of file"));
  add("ValuesOutOfRange", "zarn.dat", Spoil::Replaced, kLoads,
      "999,-5,70000\r\n-1,64,128\r\n0,0,0\r\n63,63,63\r\n500\r\n7\r\n-3\r\n");
  add("SensitivityZero", "zarn.dat", Spoil::Replaced, kLoads,
      ShippedLine("zarn.dat", 4) + "0\r\n1\r\n1\r\n");
  add("Garbage", "instr.dat", Spoil::Garbage, kLoads);
  add("UnknownFlag", "instr.dat", Spoil::Replaced, kLoads, "\"(MAYBE) and a great deal more\"\r\n");
  add("OpenQuote", "instr.dat", Spoil::Replaced, kLoads, "\"(ON) ");

  // The help file is read as records: whatever it holds shows as text.
  add("Missing", "readme.cnv", Spoil::Missing, kLoads);
  add("Empty", "readme.cnv", Spoil::Empty, kLoads);
  add("Truncated", "readme.cnv", Spoil::Truncated, kLoads);
  add("Garbage", "readme.cnv", Spoil::Garbage, kLoads);
  add("Huge", "readme.cnv", Spoil::Huge, kLoads);
  add("Directory", "readme.cnv", Spoil::Directory, kLoads);
  add("Unopenable", "readme.cnv", Spoil::Unopenable, kLoads);

  for (const char* file : {"savegame.dat", "strtgame.dat"}) {
    add("Empty", file, Spoil::Empty, kNewDealInstead);
    add("Truncated", file, Spoil::Truncated, kNewDealInstead);
    add("Garbage", file, Spoil::Garbage, kNewDealInstead);
    add("Huge", file, Spoil::Huge, kLoads);
    add("LineFeeds", file, Spoil::LineFeeds, kLoads);
    add("Returns", file, Spoil::Returns, kLoads);
    add("CardOutOfRange", file, Spoil::Replaced, kNewDealInstead, SavedGame(53, 41));
    add("NegativeCard", file, Spoil::Replaced, kNewDealInstead, SavedGame(-1, 41));
    add("StockIndexOutOfRange", file, Spoil::Replaced, kNewDealInstead, SavedGame(1, 99));
    add("Directory", file, Spoil::Directory, Fatal("Path/File access error"));
    add("NoReadPermission", file, Spoil::NoReadPermission, Fatal("Path/File access error"));
  }
  // A name that cannot even be looked at is taken as no file at all.
  add("Unopenable", "savegame.dat", Spoil::Unopenable, Shows("No saved game: new deal instead"));
  add("Unopenable", "strtgame.dat", Spoil::Unopenable,
      Shows("No deal to replay: new deal instead"));
  add("Missing", "savegame.dat", Spoil::Missing, Shows("No saved game: new deal instead"));
  // The saved game is written at the first turn, through its temporary file.
  add("PipeAtOldTemporary", "savegame.dat", Spoil::PipeAtOldTemporary, kLoads);
  add("DirectoryAtOldTemporary", "savegame.dat", Spoil::DirectoryAtOldTemporary, kLoads);
  add("DirectoryAtTemporary", "savegame.dat", Spoil::DirectoryAtTemporary,
      Fatal("Path/File access error", TemporaryFileName("savegame.dat")));
  add("Missing", "strtgame.dat", Spoil::Missing, Shows("No deal to replay: new deal instead"));
  return cases;
}

std::string CaseName(const ::testing::TestParamInfo<BadFileCase>& info) {
  std::string name = std::string(info.param.file) + "_" + info.param.label;
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(EveryFile, BadFilesTest, ::testing::ValuesIn(Cases()), CaseName);

}  // namespace
}  // namespace twofold::testing
