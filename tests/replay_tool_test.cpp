// The replay tool's command line, exit statuses and messages, run as a player or a bug
// report would run it.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "host/files/play_directory_lock.h"
#include "tests/support/file_bytes.h"
#include "tools/replay/terminal_text.h"

namespace twofold::testing {
namespace {

namespace fs = std::filesystem;

class ReplayToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "twofold-replay-tool-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    directory_ = pattern;
  }
  void TearDown() override { fs::remove_all(directory_); }

  // The program's pictures and data files, as a player's directory holds them.
  void CopyShippedFiles() { fs::copy(TWOFOLD_DATA_DIR, directory_, fs::copy_options::recursive); }

  void Write(const std::string& name, const std::string& text) {
    std::ofstream(directory_ / name, std::ios::binary) << text;
  }
  std::string Read(const std::string& name) { return ReadFileBytes(directory_ / name); }
  // Runs the tool in the scratch directory; its exit status, standard error in errors_.
  int Replay(const std::string& arguments) {
    const std::string command = "cd '" + directory_.string() + "' && '" TWOFOLD_REPLAY_BINARY "' " +
                                arguments + " 2> stderr.txt";
    const int raw = std::system(command.c_str());
    errors_ = Read("stderr.txt");
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }

  fs::path directory_;
  std::string errors_;
};

TEST_F(ReplayToolTest, BadCommandLinesAndScriptsEndWithStatusTwoAndOneLine) {
  Write("bad.script", "wait 1\n# fine\nclick 700 10\n");
  Write("good.script", "wait 1\n");
  // Files no script can be: none of them may hang the tool or be taken for an empty
  // script. The large one is sparse.
  fs::create_directory(directory_ / "folder.script");
  ASSERT_EQ(::mkfifo((directory_ / "pipe.script").c_str(), 0600), 0);
  std::ofstream(directory_ / "huge.script").close();
  fs::resize_file(directory_ / "huge.script", (16u << 20) + 1);
  Write("nul.script", std::string("wait 1\n\0idle\n", 13));
  Write("latin1.script", "# caf\xe9\nwait 1\n");
  struct Case {
    const char* arguments;
    const char* message;
  };
  const Case cases[] = {
      {"", "usage: twofold-replay"},
      {"missing.script", "cannot read missing.script"},
      {"bad.script", "bad.script:3: "},
      {"--start 25:00:00.00 good.script", "--start takes HH:MM:SS.hh"},
      {"--start", "--start needs a value"},
      {"--frobnicate good.script", "usage: twofold-replay"},
      {"good.script good.script", "usage: twofold-replay"},
      {"folder.script", "twofold-replay: folder.script is not a regular file"},
      {"pipe.script", "twofold-replay: pipe.script is not a regular file"},
      {"/dev/zero", "twofold-replay: /dev/zero is not a regular file"},
      {"huge.script", "twofold-replay: huge.script is larger than 16 MiB"},
      {"nul.script", "twofold-replay: nul.script is not text"},
      {"latin1.script", "twofold-replay: latin1.script is not text"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    EXPECT_EQ(Replay(c.arguments), 2);
    EXPECT_NE(errors_.find(c.message), std::string::npos) << errors_;
    EXPECT_EQ(errors_.find('\n'), errors_.size() - 1) << "not one line: " << errors_;
  }
}

TEST_F(ReplayToolTest, TheScriptsOwnBytesReachTheTerminalOnlyAsPrintableText) {
  // A title change and a screen clear in a bug report's script; UTF-8 text stays.
  Write("steer.script", "# Grüße\nwait 1\n\x1b]0;owned\x07 \x1b[2J\xc2\x9b\n");
  EXPECT_EQ(Replay("steer.script"), 2);
  EXPECT_EQ(errors_,
            "twofold-replay: steer.script:3: unknown command "
            "\"\\x1b]0;owned\\x07\"\n");
  Write("\x1b[31mred.script", "frobnicate\n");
  EXPECT_EQ(Replay("*red.script"), 2);  // the shell finds the name with its Esc
  EXPECT_EQ(errors_, "twofold-replay: \\x1b[31mred.script:1: unknown command \"frobnicate\"\n");
}

TEST(TerminalTextTest, ControlCharactersAndStrayBytesAreShownEscaped) {
  EXPECT_EQ(ShownSafely("plain text, Grüße"), "plain text, Grüße");
  EXPECT_EQ(ShownSafely("\x1b]0;t\x07"), "\\x1b]0;t\\x07");
  EXPECT_EQ(ShownSafely("a\tb\rc\nd\x7f"), "a\\x09b\\x0dc\\x0ad\\x7f");
  EXPECT_EQ(ShownSafely("\xc2\x9b"), "\\xc2\\x9b");                    // the one-character CSI
  EXPECT_EQ(ShownSafely("\x9b\xff\xe2\x82"), "\\x9b\\xff\\xe2\\x82");  // no UTF-8
  EXPECT_EQ(ShownSafely("\xc0\xaf\xed\xa0\x80"),
            "\\xc0\\xaf\\xed\\xa0\\x80");  // an overlong slash, a surrogate
  EXPECT_TRUE(IsText("wait 1\r\n# Grüße \xf0\x9f\x82\xa1\n\x1b"));
  EXPECT_FALSE(IsText(std::string("a\0b", 3)));
  EXPECT_FALSE(IsText("caf\xe9"));
  EXPECT_FALSE(IsText("\xe2\x82"));
}

TEST_F(ReplayToolTest, AReplayInADirectoryWhereAGameRunsEndsAtOnce) {
  CopyShippedFiles();
  Write("short.script", "wait 0.2\n");
  const fs::path previous = fs::current_path();
  fs::current_path(directory_);
  std::optional<PlayDirectoryLock> game = PlayDirectoryLock::Take();
  fs::current_path(previous);
  ASSERT_TRUE(game->held());
  const std::string settings = Read("zarn.dat");
  EXPECT_EQ(Replay("short.script"), 2);
  EXPECT_EQ(errors_, "twofold-replay: Twofold is already running in " +
                         fs::canonical(directory_).string() + "\n");
  game.reset();
  EXPECT_EQ(Replay("short.script"), 0) << errors_;

  // Nor where something else than a plain file stands at the lock's name: it would not
  // be alone there.
  const fs::path lock = directory_ / ".twofold.lock";
  fs::remove(lock);
  fs::create_directory(lock);
  EXPECT_EQ(Replay("short.script"), 2);
  EXPECT_EQ(errors_, "twofold-replay: Twofold cannot lock its play directory: " +
                         (fs::canonical(directory_) / ".twofold.lock").string() +
                         " is not a plain file (remove it)\n");
}

TEST_F(ReplayToolTest, AnIdleThatNeverEndsFailsAfter600VirtualSeconds) {
  // No script can make a program that never waits for a click take a click.
  Write("never.script", "wait 0.5\nidle\nshot never.png\n");
  EXPECT_EQ(Replay("--shot-end end.png never.script"), 2);
  EXPECT_NE(errors_.find("never.script: line 2: the program did not wait for a click within "
                         "600 seconds"),
            std::string::npos)
      << errors_;
  EXPECT_FALSE(fs::exists(directory_ / "never.png"));
  EXPECT_FALSE(fs::exists(directory_ / "end.png"));
}

TEST_F(ReplayToolTest, ARunOutScriptWritesTheEndFilesAndExitsZero) {
  CopyShippedFiles();
  Write("short.script", "wait 0.2\nshot mid.png\ntext mid.txt\n");
  EXPECT_EQ(Replay("--start 23:59:59.99 --shot-end end.png --text-end end.txt short.script"), 0);
  EXPECT_EQ(errors_, "");
  for (const char* name : {"mid.png", "mid.txt", "end.png", "end.txt"}) {
    EXPECT_TRUE(fs::exists(directory_ / name)) << name;
  }
  EXPECT_EQ(Read("end.txt").size(), 30u * 81u);
}

TEST_F(ReplayToolTest, AProgramThatEndsByItselfGivesItsOwnStatusAndItsLastPicture) {
  // The middle button ends the program as it stands; the script still has more to do.
  CopyShippedFiles();
  Write("key.script", "key 32\nidle\ndown middle\nwait 100\nshot late.png\n");
  EXPECT_EQ(Replay("--text-end end.txt key.script"), 0);
  EXPECT_FALSE(fs::exists(directory_ / "late.png"));
  EXPECT_TRUE(fs::exists(directory_ / "end.txt"));
}

TEST_F(ReplayToolTest, AClickRightAfterARightButtonStepStillCounts) {
  // The right press is still unread beside the click's press when the click comes; a
  // click let go at once would be read together with it, as neither button alone, and
  // lost.
  CopyShippedFiles();
  Write("step.script",
        "key 32\nclick 320 440\nclick 276 264\ndown right\nup right\nclick 608 410\nidle\n");
  EXPECT_EQ(Replay("--text-end end.txt step.script"), 0) << errors_;
  EXPECT_EQ(errors_, "");
  EXPECT_NE(Read("end.txt").find("Cards left:   62"), std::string::npos) << Read("end.txt");
}

}  // namespace
}  // namespace twofold::testing
