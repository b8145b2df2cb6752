// Keyboard play: the steps between the places offered, which keys the layer takes, the
// places of the table, every golden replay played again with keys alone, and the same
// keys with the layer off, which reach the game as they always did.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/program.h"
#include "engine/table_targets.h"
#include "render/board_geometry.h"
#include "screen/keyboard_play.h"
#include "screen/machine.h"
#include "screen/page_rgb.h"
#include "tests/support/deferred_script.h"
#include "tests/support/engine_harness.h"
#include "tests/support/file_bytes.h"
#include "tests/support/keyboard_script_writer.h"
#include "tests/support/shipped_files.h"
#include "tests/support/test_host.h"
#include "tools/png/png_file.h"
#include "tools/replay/replay_script.h"

namespace twofold::testing {
namespace {

namespace fs = std::filesystem;

const fs::path kReplays = fs::path(TWOFOLD_SOURCE_DIR) / "tests" / "replays";

constexpr uint8_t kUp = 72;
constexpr uint8_t kDown = 80;
constexpr uint8_t kLeft = 75;
constexpr uint8_t kRight = 77;

// Three lanes: a column of three landing on its last place, a button, a pair landing on
// its first.
ClickTargets ThreeLanes() {
  ClickTargets targets;
  AddLane(targets, {{10, 10}, {10, 20}, {10, 30}}, 2);
  AddPlace(targets, {50, 50});
  AddLane(targets, {{90, 10}, {90, 20}}, 0);
  return targets;
}

struct StepCase {
  PixelPoint from;
  PointerStep step;
  PixelPoint to;
};

TEST(StepPointerTest, StepsWithinALaneAcrossItsEndsAndSidewaysToTheNextHome) {
  const ClickTargets targets = ThreeLanes();
  const StepCase cases[] = {
      {{10, 10}, PointerStep::Down, {10, 20}},  // down the lane
      {{10, 20}, PointerStep::Up, {10, 10}},
      {{10, 10}, PointerStep::Up, {10, 10}},    // the first place stays
      {{10, 30}, PointerStep::Down, {50, 50}},  // on into the next lane
      {{50, 50}, PointerStep::Down, {90, 10}},
      {{50, 50}, PointerStep::Up, {10, 30}},     // back to the last place before
      {{10, 10}, PointerStep::Right, {50, 50}},  // sideways: the next lane's home
      {{50, 50}, PointerStep::Left, {10, 30}},
      {{50, 50}, PointerStep::Right, {90, 10}},
      {{10, 20}, PointerStep::Left, {10, 20}},  // no lane before the first
      {{90, 20}, PointerStep::Right, {90, 20}},
      {{90, 20}, PointerStep::Down, {90, 20}},  // the last place stays
      {{12, 28}, PointerStep::Up, {10, 30}},    // off every place: the nearest
      {{300, 300}, PointerStep::Left, {90, 20}},
  };
  for (const StepCase& c : cases) {
    const auto to = StepPointer(targets, c.from, c.step);
    ASSERT_TRUE(to.has_value());
    EXPECT_EQ(*to, c.to) << "from (" << c.from.x << ", " << c.from.y << ") step "
                         << static_cast<int>(c.step);
  }
}

// Three lanes side by side: a column of three landing on its last place, a pile of
// four, a column of two with a button below it landing on its last card.
ClickTargets SideBySide() {
  ClickTargets targets;
  targets.layout = LaneLayout::SideBySide;
  AddLane(targets, {{10, 10}, {10, 20}, {10, 30}}, 2);
  AddLane(targets, {{50, 10}, {50, 40}, {50, 70}, {50, 100}}, 0);
  AddLane(targets, {{90, 10}, {90, 20}, {90, 95}}, 1);
  return targets;
}

TEST(StepPointerTest, SideBySideUpAndDownKeepToTheLaneAndLeftAndRightKeepTheHeight) {
  const ClickTargets targets = SideBySide();
  const StepCase cases[] = {
      {{10, 20}, PointerStep::Down, {10, 30}},
      {{10, 30}, PointerStep::Down, {10, 30}},  // a lane's end stays: no next lane
      {{50, 10}, PointerStep::Up, {50, 10}},
      {{10, 10}, PointerStep::Right, {50, 10}},  // the pile: the height kept
      {{10, 30}, PointerStep::Right, {50, 40}},  // the nearest height
      {{50, 70}, PointerStep::Right, {90, 95}},  // a column: its last card or below
      {{50, 10}, PointerStep::Right, {90, 20}},
      {{50, 100}, PointerStep::Left, {10, 30}},
      {{90, 20}, PointerStep::Right, {10, 30}},  // round: right of the last, the first
      {{10, 10}, PointerStep::Left, {90, 20}},
      {{50, 50}, PointerStep::Up, {50, 40}},  // off every place: the nearest
  };
  for (const StepCase& c : cases) {
    const auto to = StepPointer(targets, c.from, c.step);
    ASSERT_TRUE(to.has_value());
    EXPECT_EQ(*to, c.to) << "from (" << c.from.x << ", " << c.from.y << ") step "
                         << static_cast<int>(c.step);
  }
}

TEST(StepPointerTest, NothingOfferedGoesNowhereAndEmptyLanesAreSteppedOver) {
  EXPECT_FALSE(StepPointer({}, {5, 5}, PointerStep::Down).has_value());
  ClickTargets targets;
  AddPlace(targets, {1, 1});
  AddLane(targets, {}, 0);
  AddLane(targets, {{3, 3}}, 7);  // a home past the end lands on the last place
  EXPECT_EQ(StepPointer(targets, {1, 1}, PointerStep::Right), (PixelPoint{3, 3}));
  EXPECT_EQ(StepPointer(targets, {3, 3}, PointerStep::Up), (PixelPoint{1, 1}));
}

TEST(KeyboardPlayKeyTest, TakesTheArrowsEnterAndSpaceOnly) {
  struct KeyCase {
    KeyStroke key;
    KeyboardPlayKey taken;
  };
  const KeyCase cases[] = {
      {{0, kUp}, KeyboardPlayKey::Step},       {{0, kDown}, KeyboardPlayKey::Step},
      {{0, kLeft}, KeyboardPlayKey::Step},     {{0, kRight}, KeyboardPlayKey::Step},
      {{13, 28}, KeyboardPlayKey::Click},      {{13, 0}, KeyboardPlayKey::Click},
      {{' ', 0}, KeyboardPlayKey::Click},      {{27, 1}, KeyboardPlayKey::NotTaken},
      {{'a', 0}, KeyboardPlayKey::NotTaken},   {{0, 71}, KeyboardPlayKey::NotTaken},  // Home
      {{'H', kUp}, KeyboardPlayKey::NotTaken},  // a character is never an arrow
      {{0, 59}, KeyboardPlayKey::NotTaken},     // F1
  };
  for (const KeyCase& c : cases) {
    EXPECT_EQ(AnswerKeyboardPlayKey(c.key).key, c.taken)
        << int(c.key.character) << "/" << int(c.key.scanCode);
  }
  EXPECT_EQ(AnswerKeyboardPlayKey({0, kLeft}).step, PointerStep::Left);
}

TEST(KeyboardPlayMachineTest, OffEveryKeyReachesTheBufferAndThePointerStays) {
  TestHost host;
  Machine machine(host);
  machine.OfferClickTargets(ThreeLanes());
  for (const uint8_t scan : {kUp, kDown, kLeft, kRight}) host.PressKey(0, scan);
  host.PressKey(13, 28);
  host.PressKey(' ');
  const PointerState pointer = machine.ReadPointerState();
  EXPECT_EQ(pointer.x, 320);
  EXPECT_EQ(pointer.y, 240);
  EXPECT_EQ(pointer.buttons, 0);
  for (const uint8_t scan : {kUp, kDown, kLeft, kRight}) {
    EXPECT_EQ(machine.ReadKey(), std::string("\0", 1) + static_cast<char>(scan));
  }
  EXPECT_EQ(machine.ReadKey(), "\r");
  EXPECT_EQ(machine.ReadKey(), " ");
}

TEST(KeyboardPlayMachineTest, OnArrowsMoveThePointerAndEnterClicksWhereItStands) {
  TestHost host;
  Machine machine(host);
  machine.SetKeyboardPlay(true);
  machine.OfferClickTargets(ThreeLanes());
  host.PressKey(0, kLeft);  // the pointer is on no place: the nearest, (90, 20)
  host.PressKey(0, kLeft);  // the lane before's home
  host.PressKey(0, kRight);
  host.PressKey(0, kRight);
  host.PressKey(0, kDown);
  host.PressKey(27, 1);
  host.PressKey('a');
  PointerState pointer = machine.ReadPointerState();
  EXPECT_EQ(pointer.x, 90);
  EXPECT_EQ(pointer.y, 20);
  EXPECT_EQ(pointer.buttons, 0);
  EXPECT_EQ(machine.ReadKey(), "\x1b");  // the keys the layer does not take
  EXPECT_EQ(machine.ReadKey(), "a");
  EXPECT_EQ(machine.ReadKey(), "");

  host.PressKey(13, 28);
  EXPECT_EQ(machine.ReadPointerState().buttons, 1);  // pressed and let go: read once
  EXPECT_EQ(machine.ReadPointerState().buttons, 0);
  host.PressKey(' ');
  EXPECT_EQ(machine.ReadPointerState().buttons, 1);
  EXPECT_EQ(machine.ReadKey(), "");

  // The places hold for one input wait; after it the arrows find none.
  machine.NoteInputWait(false);
  host.PressKey(0, kUp);
  pointer = machine.ReadPointerState();
  EXPECT_EQ(pointer.x, 90);
  EXPECT_EQ(pointer.y, 20);
  EXPECT_EQ(machine.ReadKey(), "");
}

// The web page's switch reaches the machine with the input, and holds from the event on.
TEST(KeyboardPlayMachineTest, TheHostsSwitchTurnsItOnAndOffBetweenKeys) {
  TestHost host;
  Machine machine(host);
  machine.OfferClickTargets(ThreeLanes());
  host.MovePointer(50, 50);
  host.pendingEvents.push_back(HostEvent::KeyboardPlaySwitch(true));
  host.PressKey(0, kRight);
  host.pendingEvents.push_back(HostEvent::KeyboardPlaySwitch(false));
  host.PressKey(0, kLeft);
  const PointerState pointer = machine.ReadPointerState();
  EXPECT_EQ(pointer.x, 90);
  EXPECT_EQ(pointer.y, 10);
  EXPECT_FALSE(machine.keyboardPlay());
  EXPECT_EQ(machine.ReadKey(), std::string("\0", 1) + static_cast<char>(kLeft));
  EXPECT_EQ(machine.ReadKey(), "");
}

// What a click at the place does on the table: the band pair the table dispatches on,
// after the clamp where it is not a control.
BandPair TableBandAt(PixelPoint place, const TableState& table) {
  BandPair band = PointerBand({place.y / 16 + 1, place.x / 8 + 1});
  const bool control = band == BandPair{15, 1} || band == BandPair{15, 2} ||
                       band == BandPair{15, 12} || band == BandPair{5, 12};
  if (!control) band.row = ClampToColumn(band, table.ColumnHeights);
  return band;
}

TEST(TableTargetsTest, EveryPlaceIsClickedWhereItStands) {
  TableState table;
  table.ColumnHeights = {0, 4, 1, 12, 1, 2, 3, 4, 5, 6, 7};  // column 2 may be empty
  for (const int undoDepth : {0, 2}) {
    table.UndoDepth = undoDepth;
    const ClickTargets targets = TableTargets(table);
    ASSERT_EQ(targets.lanes.size(), 12u);
    for (int column = 1; column <= 10; ++column) {
      const TargetLane& lane = targets.lanes[column - 1];
      const int height = table.ColumnHeights[column];
      const bool goBack = column == 1 && undoDepth > 0;
      ASSERT_EQ(lane.places.size(), static_cast<size_t>(height + (goBack ? 1 : 0))) << column;
      EXPECT_EQ(lane.home, static_cast<size_t>(height - 1)) << "lands on the last card";
      for (int row = 1; row <= height; ++row) {
        const BandPair band = TableBandAt(lane.places[row - 1], table);
        EXPECT_EQ(BandSlot(band), 10 * (row - 1) + column) << "column " << column;
      }
      if (goBack) {
        EXPECT_EQ(TableBandAt(lane.places.back(), table), (BandPair{15, 1}));
      }
    }
    const TargetLane& left = targets.lanes[10];
    const TargetLane& right = targets.lanes[11];
    ASSERT_EQ(left.places.size(), 5u);
    ASSERT_EQ(right.places.size(), 6u);
    for (int row = 0; row < 4; ++row) {
      EXPECT_EQ(BandSlot(TableBandAt(left.places[row], table)), 121 + row);
      EXPECT_EQ(BandSlot(TableBandAt(right.places[row], table)), 125 + row);
    }
    EXPECT_EQ(BandSlot(TableBandAt(left.places[4], table)), 129);
    EXPECT_EQ(left.home, 0u) << "lands at the height it comes from";
    EXPECT_EQ(TableBandAt(right.places[4], table), (BandPair{5, 12}));
    EXPECT_EQ(right.home, 0u) << "lands at the height it comes from";
    EXPECT_EQ(TableBandAt(right.places[5], table), (BandPair{15, 12}));
  }
}

// At the table the arrows go where they point: down from a column's last card stays
// there (or reaches "Go Back" below the first column), right from the last column
// reaches the ordered area at the same height, and from the dealt pile right is the
// deal button beside it.
TEST(TableTargetsTest, TheArrowsGoWhereTheyPointOnTheTable) {
  TableState table = OrderedLayout();
  RecomputeColumnHeights(table);
  table.UndoDepth = 1;
  const ClickTargets targets = TableTargets(table);
  for (int column = 1; column <= 10; ++column) {
    const TargetLane& lane = targets.lanes[column - 1];
    const PixelPoint last = lane.places[lane.home];
    const PixelPoint below = column == 1 ? lane.places.back() : last;
    EXPECT_EQ(StepPointer(targets, last, PointerStep::Down), below) << column;
  }
  const TargetLane& tenth = targets.lanes[9];
  const PixelPoint rightOfTheTenth =
      *StepPointer(targets, tenth.places[tenth.home], PointerStep::Right);
  // The fourth row's card stands at the height of the ordered area's second place.
  EXPECT_EQ(BandSlot(TableBandAt(rightOfTheTenth, table)), 122);
  const PixelPoint dealtPile = targets.lanes[10].places.back();
  EXPECT_EQ(TableBandAt(*StepPointer(targets, dealtPile, PointerStep::Right), table),
            (BandPair{5, 12}));
}

std::vector<ScriptCommand> ReplayCommands(const std::string& name) {
  auto parsed = ParseScript(ReadFileBytes(kReplays / name));
  if (const auto* error = std::get_if<ScriptError>(&parsed)) {
    ADD_FAILURE() << name << ":" << error->lineNumber << ": " << error->message;
    return {};
  }
  return std::get<std::vector<ScriptCommand>>(std::move(parsed));
}

// The game on the shipped files, as the replay tool runs it among build/data/.
struct KeyboardRun {
  explicit KeyboardRun(std::vector<ScriptCommand> mouseScript)
      : writer(std::move(mouseScript), snapshots) {
    LoadShippedFiles(host);
    program = std::make_unique<Program>(host);
    program->machine.SetKeyboardPlay(true);
    writer.Watch(program->machine);
  }
  std::string Picture() const {
    const std::vector<uint8_t> rgb = PageToRgb(program->machine.page(), program->machine.dac());
    return std::string(rgb.begin(), rgb.end());
  }

  NoSnapshots snapshots;
  KeyboardScriptWriter writer;
  TestHost host{writer};
  std::unique_ptr<Program> program;
};

std::string GoldenPicture(const std::string& name) {
  const auto png = ReadPng((kReplays / (name + ".png")).string());
  if (!png) return {};
  return std::string(png->rgb.begin(), png->rgb.end());
}

std::vector<std::string> MouseReplays() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(kReplays)) {
    const std::string stem = entry.path().stem().string();
    if (entry.path().extension() != ".script") continue;
    if (stem.starts_with("keyboard_") || stem.starts_with("empty_")) continue;
    names.push_back(stem);
  }
  std::sort(names.begin(), names.end());
  return names;
}

class KeysAloneTest : public ::testing::TestWithParam<std::string> {};

// Every click of the golden replay, made with the arrows and Enter on the place the
// screen offers nearest to it, ends on the golden picture and text.
TEST_P(KeysAloneTest, EndsOnTheMouseReplaysGoldenPictureAndText) {
  const std::string& name = GetParam();
  KeyboardRun run(ReplayCommands(name + ".script"));
  EXPECT_EQ(RunProgram(*run.program), 0);
  ASSERT_EQ(run.writer.problem(), "");
  EXPECT_TRUE(run.Picture() == GoldenPicture(name)) << "the end picture differs from " << name;
  EXPECT_EQ(run.program->machine.TextGridSnapshot(), ReadFileBytes(kReplays / (name + ".txt")));
  EXPECT_EQ(run.writer.scriptText().find("click"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Replays, KeysAloneTest, ::testing::ValuesIn(MouseReplays()),
                         [](const auto& testCase) { return testCase.param; });

constexpr const char* kWholeGameHeader =
    "# The whole game of engine_whole_game.script, played with keys alone: the arrows\n"
    "# take the pointer to the place nearest each of its clicks, Enter clicks there.\n"
    "# Written by KeyboardWholeGameTest (TWOFOLD_UPDATE_REPLAYS=1 writes it anew).\n";

// The golden keyboard replay is the mouse game played by keys: the unshuffled deck, won
// and finished, with the options menu after the celebration.
TEST(KeyboardWholeGameTest, TheKeyboardReplayIsTheMouseGamePlayedWithKeys) {
  KeyboardRun run(ReplayCommands("engine_whole_game.script"));
  EXPECT_EQ(RunProgram(*run.program), 0);
  ASSERT_EQ(run.writer.problem(), "");
  EXPECT_EQ(run.program->table.GameWon, 1);
  EXPECT_EQ(run.program->table.GameOver, 1);
  const std::string written = kWholeGameHeader + run.writer.scriptText();
  const fs::path checkedIn = kReplays / "keyboard_whole_game.script";
  if (std::getenv("TWOFOLD_UPDATE_REPLAYS") != nullptr) {
    std::ofstream(checkedIn, std::ios::binary) << written;
  }
  EXPECT_EQ(written, ReadFileBytes(checkedIn)) << "rewrite it with TWOFOLD_UPDATE_REPLAYS=1";
}

TEST(KeyboardWholeGameTest, TheKeyboardReplayEndsWhereTheMouseReplayEnds) {
  EXPECT_TRUE(GoldenPicture("keyboard_whole_game") == GoldenPicture("engine_whole_game"));
  EXPECT_FALSE(GoldenPicture("engine_whole_game").empty());
  EXPECT_EQ(ReadFileBytes(kReplays / "keyboard_whole_game.txt"),
            ReadFileBytes(kReplays / "engine_whole_game.txt"));
}

// The program on the shipped files with keyboard play off, played by the replay
// tool's driver.
struct ScriptRun {
  explicit ScriptRun(std::vector<ScriptCommand> commands) {
    LoadShippedFiles(host);
    program = std::make_unique<Program>(host);
    host.Start(std::move(commands));
  }
  struct Host : DeferredScriptHost {
    void Start(std::vector<ScriptCommand> commands) { StartDriver(std::move(commands), none); }
    NoSnapshots none;
  };
  Host host;
  std::unique_ptr<Program> program;
};

// With the layer off the keys of the keyboard game end the title, as any key does, and
// then do nothing: the help viewer that opens after the title stays.
TEST(KeyboardPlayOffTest, TheKeyboardGameOnlyEndsTheTitle) {
  ScriptRun keys(ReplayCommands("keyboard_whole_game.script"));
  EXPECT_EQ(RunProgram(*keys.program), 0);
  EXPECT_TRUE(keys.host.ScriptRanOut());
  ScriptRun title({KeyCommand(' '), IdleCommand()});
  EXPECT_EQ(RunProgram(*title.program), 0);
  EXPECT_EQ(keys.program->machine.TextGridSnapshot(), title.program->machine.TextGridSnapshot());
  EXPECT_NE(keys.program->machine.TextGridSnapshot().find("game"), std::string::npos);
  EXPECT_EQ(keys.program->table.Board, BoardArray{});
}

TEST(KeyboardPlayOffTest, ArrowsEnterAndSpaceDoNothingAtTheTableAndWaitInTheBuffer) {
  const std::vector<ScriptCommand> toTheTable = ReplayCommands("engine_unshuffled_deal.script");
  std::vector<ScriptCommand> withKeys = toTheTable;
  for (const uint8_t scan : {kUp, kDown, kLeft, kRight}) withKeys.push_back(KeyCommand(0, scan));
  withKeys.push_back(KeyCommand(13));
  withKeys.push_back(KeyCommand(' '));
  withKeys.push_back(WaitCommand(1000000));
  ScriptRun table(toTheTable);
  ScriptRun keys(withKeys);
  EXPECT_EQ(RunProgram(*table.program), 0);
  EXPECT_EQ(RunProgram(*keys.program), 0);
  EXPECT_TRUE(keys.host.ScriptRanOut());
  const Machine& before = table.program->machine;
  const Machine& after = keys.program->machine;
  EXPECT_TRUE(after.page().pixels == before.page().pixels);
  EXPECT_EQ(after.TextGridSnapshot(), before.TextGridSnapshot());
  EXPECT_EQ(after.mouse().x, before.mouse().x);
  EXPECT_EQ(after.mouse().y, before.mouse().y);
  EXPECT_EQ(keys.program->table.Board, table.program->table.Board);
  // Every key waits for the game's next reading, as it always did.
  KeyboardBuffer buffer = after.keyboard();
  ASSERT_EQ(buffer.count, 6);
  for (const uint8_t scan : {kUp, kDown, kLeft, kRight}) {
    EXPECT_EQ(TakeKey(buffer), std::string("\0", 1) + static_cast<char>(scan));
  }
  EXPECT_EQ(TakeKey(buffer), "\r");
  EXPECT_EQ(TakeKey(buffer), " ");
}

}  // namespace
}  // namespace twofold::testing
