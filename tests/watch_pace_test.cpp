// A script watched in the window: which commands the pace holds back, a move every half
// second and a quarter second between the clicks of one, a pause that holds the next
// move (never the rest of one under way), a step that lets one move go, and a script
// that has run out leaving the game as it stands.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "tools/replay/replay_script.h"
#include "tools/replay/script_driver.h"
#include "tools/watch/paced_script.h"

namespace twofold::testing {
namespace {

using watch::kClickGapMicroseconds;
using watch::kMovePaceMicroseconds;

constexpr const char* kScript =
    "key 32\n"
    "# 1. deal (62 left)\n"
    "click 608 410\n"
    "# 2. ace of hearts to the ordered area\n"
    "click 156 104\n"
    "click 516 8   # the second click of the move\n"
    "# 3. deal (61 left)\n"
    "click 608 410\n";

class NoShots final : public ReplaySnapshots {
 public:
  bool WriteShot(const std::string&) override { return true; }
  bool WriteText(const std::string&) override { return true; }
};

std::vector<ScriptCommand> Commands(const std::string& text) {
  return std::get<std::vector<ScriptCommand>>(ParseScript(text));
}

// A program that sits in its input wait whenever no click is being answered, and polls
// every 10 ms of its clock.
struct Watching {
  explicit Watching(const std::string& text = kScript)
      : driver(Commands(text), ScriptEnd{}, shots),
        paced(
            driver, watch::WatchSteps(text, Commands(text)),
            [this](const std::string& words) { moves.push_back(words); }, [this] { ++played; }) {
    paced.NoteInputWait(true);
  }
  void RunUntil(int64_t end) {
    for (; now < end; now += 10000) {
      std::vector<HostEvent> out;
      paced.Poll(now, out);
      for (const HostEvent& event : out) {
        if (event.kind == HostEvent::Kind::Quit) ++quits;
        if (event.kind == HostEvent::Kind::ButtonDown) {
          presses.push_back(now);
          // The click is answered: the wait ends and a new one begins.
          paced.NoteInputWait(false);
          paced.NoteInputWait(true);
        }
      }
    }
  }

  NoShots shots;
  ScriptDriver driver;
  std::vector<std::string> moves;
  int played = 0;
  watch::PacedScript paced;
  int64_t now = 0;
  std::vector<int64_t> presses;
  int quits = 0;
};

TEST(WatchPaceTest, TheMovesAreTheLinesTheirNumberedCommentsHeadAndEachClickIsHeld) {
  const std::vector<watch::WatchStep> steps = watch::WatchSteps(kScript, Commands(kScript));
  ASSERT_EQ(steps.size(), 4u);
  EXPECT_EQ(steps[0].command, 1u);
  EXPECT_TRUE(steps[0].startsMove);
  EXPECT_EQ(steps[0].words, "1. deal (62 left)");
  EXPECT_EQ(steps[1].words, "2. ace of hearts to the ordered area");
  EXPECT_FALSE(steps[2].startsMove);  // the move's second click
  EXPECT_EQ(steps[2].command, 3u);
  EXPECT_TRUE(steps[3].startsMove);

  // A script that numbers no move: each click is one.
  const std::string plain = "key 32\nclick 1 2\nwait 1\nclick 3 4\n";
  const std::vector<watch::WatchStep> clicks = watch::WatchSteps(plain, Commands(plain));
  ASSERT_EQ(clicks.size(), 2u);
  EXPECT_TRUE(clicks[0].startsMove && clicks[1].startsMove);
  EXPECT_EQ(clicks[1].words, "click 3 4");
}

TEST(WatchPaceTest, AMoveEveryHalfSecondAndAQuarterBetweenTheClicksOfOne) {
  Watching watching;
  watching.RunUntil(3000000);
  ASSERT_EQ(watching.presses.size(), 4u);
  EXPECT_EQ(watching.moves.size(), 3u);
  const auto& at = watching.presses;
  EXPECT_GE(at[1] - at[0], kMovePaceMicroseconds);
  EXPECT_LT(at[1] - at[0], kMovePaceMicroseconds + 20000);
  EXPECT_GE(at[2] - at[1], kClickGapMicroseconds);
  EXPECT_LT(at[2] - at[1], kClickGapMicroseconds + 20000);
  // The next move counts its half second from the last one's start.
  EXPECT_GE(at[3] - at[1], kMovePaceMicroseconds);
  EXPECT_LT(at[3] - at[1], kMovePaceMicroseconds + 20000);
}

TEST(WatchPaceTest, APauseHoldsTheNextMoveAndAStepLetsOneGo) {
  Watching watching;
  watching.RunUntil(100000);  // the first move is under way
  ASSERT_EQ(watching.presses.size(), 1u);
  watching.paced.TogglePause();
  watching.RunUntil(20000000);
  EXPECT_EQ(watching.presses.size(), 1u) << "a paused watch went on";
  watching.paced.StepOnce();
  watching.RunUntil(30000000);
  // The whole of move 2, both clicks, and nothing of move 3.
  EXPECT_EQ(watching.presses.size(), 3u);
  EXPECT_EQ(watching.moves.size(), 2u);
  watching.paced.TogglePause();
  watching.RunUntil(31000000);
  EXPECT_EQ(watching.presses.size(), 4u);
}

TEST(WatchPaceTest, APauseInTheMiddleOfAMoveLetsItsLastClickCome) {
  Watching watching;
  watching.RunUntil(600000);  // move 2's first click, and not its second yet
  ASSERT_EQ(watching.presses.size(), 2u);
  watching.paced.TogglePause();
  watching.RunUntil(5000000);
  EXPECT_EQ(watching.presses.size(), 3u);
}

TEST(WatchPaceTest, AnArrowWhileTheMovesGoOnPausesAfterTheNextOne) {
  Watching watching;
  watching.RunUntil(100000);
  watching.paced.StepOnce();
  watching.RunUntil(20000000);
  EXPECT_TRUE(watching.paced.paused());
  EXPECT_EQ(watching.moves.size(), 2u);
}

TEST(WatchPaceTest, AScriptRunOutLeavesTheGameRunningAndSaysSoOnce) {
  Watching watching;
  watching.RunUntil(5000000);
  EXPECT_EQ(watching.presses.size(), 4u);
  EXPECT_EQ(watching.played, 1);
  EXPECT_EQ(watching.quits, 0);
  EXPECT_TRUE(watching.paced.played());
  EXPECT_EQ(watching.paced.WakeAtMicroseconds(watching.now), INT64_MAX);
}

}  // namespace
}  // namespace twofold::testing
