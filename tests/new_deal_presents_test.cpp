// Paced steps stay visible: laying out a new deal on the headless host presents a frame
// for every card, 40 on the tableau and the first dealt card, however fast the host is.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/program.h"
#include "host/headless/headless_host.h"
#include "tools/replay/replay_script.h"
#include "tools/replay/script_driver.h"

namespace twofold::testing {
namespace {

namespace fs = std::filesystem;

class NoSnapshots final : public ReplaySnapshots {
 public:
  bool WriteShot(const std::string&) override { return true; }
  bool WriteText(const std::string&) override { return true; }
};

// The script's driver, noting the host's presents at each entry into the input wait.
class CountingInput final : public HeadlessInput {
 public:
  explicit CountingInput(ScriptDriver& driver) : driver_(driver) {}
  const HeadlessHost* host = nullptr;
  std::vector<int> presentsAtInputWaits;

  void Poll(int64_t nowMicroseconds, std::vector<HostEvent>& out) override {
    driver_.Poll(nowMicroseconds, out);
  }
  int64_t WakeAtMicroseconds(int64_t nowMicroseconds) override {
    return driver_.WakeAtMicroseconds(nowMicroseconds);
  }
  void NoteInputWait(bool waiting) override {
    if (waiting && !waiting_) presentsAtInputWaits.push_back(host->presents());
    waiting_ = waiting;
    driver_.NoteInputWait(waiting);
  }

 private:
  ScriptDriver& driver_;
  bool waiting_ = false;
};

// The shipped files in a fresh working directory, without the instructions at start-up.
class NewDealTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = fs::current_path();
    std::string pattern = (fs::temp_directory_path() / "twofold-deal-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    directory_ = pattern;
    for (const auto& entry : fs::directory_iterator(TWOFOLD_DATA_DIR)) {
      if (entry.is_regular_file())
        fs::copy_file(entry.path(), directory_ / entry.path().filename());
    }
    std::ofstream(directory_ / "instr.dat", std::ios::binary) << "\"(OFF)\"\r\n";
    fs::current_path(directory_);
  }
  void TearDown() override {
    fs::current_path(previous_);
    fs::remove_all(directory_);
  }

 private:
  fs::path previous_;
  fs::path directory_;
};

TEST_F(NewDealTest, EveryCardOfTheLayoutIsShownByAPresentOfItsOwn) {
  // A key ends the title animation; "new game" in the game menu deals; the script ends
  // once the table waits for its first click.
  auto parsed = ParseScript("key 32\nclick 276 264\nidle\n");
  ASSERT_TRUE(std::holds_alternative<std::vector<ScriptCommand>>(parsed));
  NoSnapshots snapshots;
  ScriptDriver driver(std::get<std::vector<ScriptCommand>>(std::move(parsed)), {}, snapshots);
  CountingInput input(driver);
  HeadlessHost host(input);
  input.host = &host;
  auto program = std::make_unique<Program>(host);
  RunProgram(*program);
  ASSERT_TRUE(driver.error().empty()) << driver.error();

  // The game menu's wait, then the table's.
  ASSERT_GE(input.presentsAtInputWaits.size(), 2u);
  int laidOut = 0;
  for (int slot = 1; slot <= 120; ++slot) laidOut += program->table.Board[slot] != 0;
  EXPECT_EQ(laidOut, 40);
  EXPECT_NE(program->table.Board[129], 0);
  const int dealPresents = input.presentsAtInputWaits[1] - input.presentsAtInputWaits[0];
  EXPECT_GE(dealPresents, 41);
}

}  // namespace
}  // namespace twofold::testing
