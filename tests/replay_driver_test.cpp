#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "host/headless/headless_host.h"
#include "tools/replay/replay_script.h"
#include "tools/replay/script_driver.h"

namespace twofold::testing {
namespace {

struct Snapshot {
  std::string path;
  int64_t atMicroseconds = 0;
  friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

class RecordingSnapshots final : public ReplaySnapshots {
 public:
  const HeadlessHost* host = nullptr;
  bool succeed = true;
  std::vector<Snapshot> written;

  bool WriteShot(const std::string& path) override { return Record(path); }
  bool WriteText(const std::string& path) override { return Record(path); }

 private:
  bool Record(const std::string& path) {
    written.push_back({path, host ? const_cast<HeadlessHost*>(host)->NowMicroseconds() : 0});
    return succeed;
  }
};

// A stand-in for the program on its machine: it pumps events at every poll, sleeps by
// waiting on the host, and marks its input wait the way the real one does.
class FakeProgram {
 public:
  explicit FakeProgram(HeadlessHost& host) : host_(host) {}

  int x = 0;
  int y = 0;
  int buttons = 0;
  bool quit = false;
  std::vector<uint8_t> keys;
  int polls = 0;
  std::vector<int> pressPolls;  // the poll numbers at which a left press arrived
  std::vector<int> releasePolls;
  std::vector<int64_t> pressTimes;

  void Poll() {
    std::vector<HostEvent> events;
    host_.PollEvents(events);
    ++polls;
    for (const HostEvent& e : events) {
      switch (e.kind) {
        case HostEvent::Kind::Position:
          x = e.x;
          y = e.y;
          break;
        case HostEvent::Kind::ButtonDown:
          buttons |= static_cast<int>(e.button);
          if (e.button == MouseButton::Left) {
            pressPolls.push_back(polls);
            pressTimes.push_back(host_.NowMicroseconds());
          }
          break;
        case HostEvent::Kind::ButtonUp:
          buttons &= ~static_cast<int>(e.button);
          if (e.button == MouseButton::Left) releasePolls.push_back(polls);
          break;
        case HostEvent::Kind::Key:
          keys.push_back(e.character);
          break;
        case HostEvent::Kind::Quit:
          quit = true;
          break;
        case HostEvent::Kind::Motion:
        case HostEvent::Kind::KeyboardPlay:
          break;
      }
    }
  }

  void Sleep(int64_t microseconds) {
    const int64_t deadline = host_.NowMicroseconds() + microseconds;
    while (!quit && host_.NowMicroseconds() < deadline) {
      host_.WaitForEvent(deadline);
      Poll();
    }
  }

  // Waits for a fresh left press; the position it was pressed at.
  std::optional<std::pair<int, int>> WaitForClick() {
    Poll();
    while (!quit && buttons == 1) Sleep(10000);
    host_.NoteInputWait(true);
    while (!quit) {
      Poll();
      if (buttons == 1) {
        host_.NoteInputWait(false);
        return std::pair{x, y};
      }
      Sleep(10000);
    }
    host_.NoteInputWait(false);
    return std::nullopt;
  }

  void RunUntilQuit(int64_t stepMicroseconds) {
    while (!quit) Sleep(stepMicroseconds);
  }

 private:
  HeadlessHost& host_;
};

std::vector<ScriptCommand> Parse(const char* text) {
  auto parsed = ParseScript(text);
  EXPECT_TRUE(std::holds_alternative<std::vector<ScriptCommand>>(parsed));
  return std::get<std::vector<ScriptCommand>>(parsed);
}

struct Rig {
  explicit Rig(const char* script, ScriptEnd end = {})
      : driver(Parse(script), std::move(end), snapshots), host(driver), program(host) {
    snapshots.host = &host;
  }
  RecordingSnapshots snapshots;
  ScriptDriver driver;
  HeadlessHost host;
  FakeProgram program;
};

TEST(ScriptDriverTest, AClickLandsOnlyInTheInputWaitAndIsReleasedAtTheNextPoll) {
  Rig rig("click 100 200\n");
  rig.program.Sleep(5000000);  // busy, not waiting: the click must hold back
  EXPECT_TRUE(rig.program.pressPolls.empty());
  EXPECT_EQ(rig.program.WaitForClick(), (std::pair{100, 200}));
  ASSERT_EQ(rig.program.pressPolls.size(), 1u);
  rig.program.Poll();
  ASSERT_EQ(rig.program.releasePolls.size(), 1u);
  EXPECT_EQ(rig.program.releasePolls[0], rig.program.pressPolls[0] + 1);
  EXPECT_EQ(rig.program.buttons, 0);
  rig.program.RunUntilQuit(10000);
  EXPECT_TRUE(rig.driver.quitSent());
  EXPECT_EQ(rig.driver.error(), "");
}

TEST(ScriptDriverTest, AClickHoldsItsButtonUntilTheProgramLeavesItsInputWait) {
  Rig rig("click 7 8\n");
  rig.host.NoteInputWait(true);
  for (int i = 0; i < 5; ++i) rig.program.Poll();  // the program reads, acts on nothing
  ASSERT_EQ(rig.program.pressPolls.size(), 1u);
  EXPECT_TRUE(rig.program.releasePolls.empty());
  EXPECT_EQ(rig.program.buttons, 1);
  rig.host.NoteInputWait(false);
  rig.program.Poll();
  ASSERT_EQ(rig.program.releasePolls.size(), 1u);
  EXPECT_EQ(rig.program.buttons, 0);
}

TEST(ScriptDriverTest, EachClickWaitsForAFreshEntryIntoTheInputWait) {
  Rig rig("click 1 1\nclick 2 2\nidle\nshot after.png\n");
  EXPECT_EQ(rig.program.WaitForClick(), (std::pair{1, 1}));
  // The program works for two seconds before it waits again.
  rig.program.Sleep(2000000);
  EXPECT_EQ(rig.program.pressPolls.size(), 1u);
  EXPECT_EQ(rig.program.WaitForClick(), (std::pair{2, 2}));
  EXPECT_GE(rig.program.pressTimes[1], 2000000);
  // idle after the click: the shot waits for the program's next input wait.
  rig.program.Sleep(3000000);
  EXPECT_TRUE(rig.snapshots.written.empty());
  const int64_t waitingAt = rig.host.NowMicroseconds();
  EXPECT_FALSE(rig.program.WaitForClick().has_value());  // the script ran out meanwhile
  ASSERT_EQ(rig.snapshots.written.size(), 1u);
  EXPECT_EQ(rig.snapshots.written[0].path, "after.png");
  EXPECT_LT(rig.snapshots.written[0].atMicroseconds - waitingAt, 1000);
}

TEST(ScriptDriverTest, IdleInAWaitThatNoClickHasUsedEndsAtOnce) {
  Rig rig("idle\nshot a.png\nidle\nshot b.png\n");
  EXPECT_FALSE(rig.program.WaitForClick().has_value());
  ASSERT_EQ(rig.snapshots.written.size(), 2u);
  EXPECT_EQ(rig.snapshots.written[0].atMicroseconds, rig.snapshots.written[1].atMicroseconds);
}

// With keyboard play on, Enter or Space in the input wait is the click that ends it:
// the next idle waits for the program's next entry, as after a click.
TEST(ScriptDriverTest, UnderKeyboardPlayAClickingKeyUsesTheInputWaitsEntry) {
  for (const bool keyboardPlay : {false, true}) {
    SCOPED_TRACE(keyboardPlay);
    Rig rig("idle\nkey a\nkey right\nkey 13\nidle\nshot after.png\n");
    rig.driver.SetKeyboardPlay(keyboardPlay);
    rig.host.NoteInputWait(true);
    for (int i = 0; i < 6; ++i) rig.program.Poll();
    EXPECT_EQ(rig.program.keys, (std::vector<uint8_t>{97, 0, 13}));
    EXPECT_EQ(rig.snapshots.written.size(), keyboardPlay ? 0u : 1u);
    rig.host.NoteInputWait(false);
    rig.host.NoteInputWait(true);
    rig.program.Poll();
    EXPECT_EQ(rig.snapshots.written.size(), 1u);
  }
}

TEST(ScriptDriverTest, WaitKeyMoveAndButtonsFollowTheVirtualClock) {
  Rig rig("key 65\nwait 1.5\nmove 30 40\ndown right\nup right\nkey 27\n");
  rig.program.Sleep(10000000);
  EXPECT_EQ(rig.program.keys, (std::vector<uint8_t>{65, 27}));
  EXPECT_EQ(rig.program.x, 30);
  EXPECT_EQ(rig.program.y, 40);
  EXPECT_EQ(rig.program.buttons, 0);
  EXPECT_TRUE(rig.program.quit);
  // One command a poll after the wait; the wait itself started at the first poll.
  EXPECT_GE(rig.host.NowMicroseconds(), 1500000);
  EXPECT_LT(rig.host.NowMicroseconds(), 1510000);
}

TEST(ScriptDriverTest, TheEndFilesAreWrittenAtThePollAfterTheLastCommand) {
  Rig rig("wait 2\n", ScriptEnd{"end.png", "end.txt"});
  rig.program.RunUntilQuit(1000000);
  // The wait starts at the first poll (100 us), is done at the first poll after
  // 2000100 us (2000200), and the script has run out at the poll after that.
  EXPECT_EQ(rig.snapshots.written,
            (std::vector<Snapshot>{{"end.png", 2000300}, {"end.txt", 2000300}}));
  EXPECT_EQ(rig.driver.error(), "");
}

TEST(ScriptDriverTest, AnEmptyScriptEndsAtTheFirstPoll) {
  Rig rig("# nothing\n");
  rig.program.Poll();
  EXPECT_TRUE(rig.program.quit);
  EXPECT_TRUE(rig.driver.quitSent());
}

TEST(ScriptDriverTest, AClickThatNeverComesFailsAfter600VirtualSeconds) {
  for (const char* script : {"key 13\nclick 10 10\n", "key 13\nidle\n"}) {
    SCOPED_TRACE(script);
    Rig rig(script, ScriptEnd{"end.png", ""});
    rig.program.RunUntilQuit(60000000);  // the program never waits for a click
    EXPECT_EQ(rig.driver.error(),
              "line 2: the program did not wait for a click within 600 seconds");
    EXPECT_GT(rig.host.NowMicroseconds(), kLongestInputWaitMicroseconds);
    EXPECT_LT(rig.host.NowMicroseconds(), kLongestInputWaitMicroseconds + 1000);
    EXPECT_TRUE(rig.snapshots.written.empty());
  }
}

TEST(ScriptDriverTest, AShotThatCannotBeWrittenEndsTheRunWithAnError) {
  Rig rig("\nshot /nowhere/x.png\nkey 13\n");
  rig.snapshots.succeed = false;
  rig.program.Poll();
  EXPECT_TRUE(rig.program.quit);
  EXPECT_TRUE(rig.program.keys.empty());
  EXPECT_EQ(rig.driver.error(), "line 2: cannot write /nowhere/x.png");
}

}  // namespace
}  // namespace twofold::testing
