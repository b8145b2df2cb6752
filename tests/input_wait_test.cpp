// The mouse services and the one input wait: cells, start-up, the three modes, the
// sensitivity control, the middle button and what stays untouched.
#include <gtest/gtest.h>

#include <algorithm>

#include "input/input_wait.h"
#include "input/mouse_services.h"
#include "input/wait_seconds.h"
#include "tests/support/menu_program.h"

namespace twofold::testing {
namespace {

TEST(MouseServicesTest, PointerCellIsTheFlooredCellUnderThePixel) {
  struct Case {
    int x, y, row, column;
  };
  // Cells are 8 x 16 pixels and counted from 1: pixel (320, 240) gives column 320 / 8 + 1 = 41 and
  // row 240 / 16 + 1 = 16.
  const Case cases[] = {
      {0, 0, 1, 1}, {639, 479, 30, 80}, {8, 16, 2, 2}, {7, 15, 1, 1}, {320, 240, 16, 41},
  };
  for (const Case& c : cases) {
    MenuRig p;
    p.host.MovePointer(c.x, c.y);
    p.host.Button(MouseButton::Right, true);
    const PointerReading reading = ReadPointer(p.program->machine);
    EXPECT_EQ(reading.row, c.row) << c.x << "," << c.y;
    EXPECT_EQ(reading.column, c.column) << c.x << "," << c.y;
    EXPECT_EQ(reading.buttons, 2);
  }
}

TEST(MouseServicesTest, TwoButtonsTogetherReadAsTheirSum) {
  MenuRig p;
  p.host.Button(MouseButton::Left, true);
  p.host.Button(MouseButton::Right, true);
  // The left button counts 1 and the right one 2, so one number tells each combination apart.
  EXPECT_EQ(ReadPointer(p.program->machine).buttons, 3);
}

TEST(MouseServicesTest, StartMouseResetsPausesAndGivesTheSensitivity) {
  MenuRig p;
  // The pointer is shown first, so the -1 expected below can only come from the reset inside
  // StartMouse.
  ShowPointer(p.program->machine);
  // The value differs from the default of 20, so it has to reach the driver through the argument.
  p.program->settings.mouseSensitivity = 27;
  const float before = TimeOfDaySeconds(p.machine().ReadClock());
  StartMouse(p.program->machine, p.program->settings.mouseSensitivity);
  const float after = TimeOfDaySeconds(p.machine().ReadClock());
  const MouseDriver& mouse = p.machine().mouse();
  EXPECT_EQ(mouse.visibilityCounter, -1) << "the pointer stays hidden";
  EXPECT_EQ(mouse.horizontalMickeysPer8Pixels, 27);
  EXPECT_EQ(mouse.verticalMickeysPer8Pixels, 27);
  // The reset puts the pointer in the middle of the 640 columns.
  EXPECT_EQ(mouse.x, 320);
  EXPECT_GE(after - before, 0.05f) << "the driver is given time after its reset";
}

TEST(MouseServicesTest, ASensitivityOutOfRangeStillGivesTheDriverAUsableSpeed) {
  struct Case {
    int sensitivity, ratio;
  };
  // The driver gets the sensitivity limited to 1..41, while the stored setting keeps its odd
  // value. Only a step with the right button brings the setting itself into range.
  const Case cases[] = {{0, 1}, {-7, 1}, {1, 1}, {41, 41}, {42, 41}, {30000, 41}};
  for (const Case& c : cases) {
    MenuRig p;
    p.program->settings.mouseSensitivity = c.sensitivity;
    StartMouse(p.program->machine, p.program->settings.mouseSensitivity);
    EXPECT_EQ(p.machine().mouse().horizontalMickeysPer8Pixels, c.ratio) << c.sensitivity;
    EXPECT_EQ(p.machine().mouse().verticalMickeysPer8Pixels, c.ratio) << c.sensitivity;
    EXPECT_EQ(p.program->settings.mouseSensitivity, c.sensitivity) << "the setting is kept";
  }
}

class InputWaitTest : public ::testing::Test {
 protected:
  // The reset gives each test a hidden pointer with a counter of -1, which the wait must restore
  // when it returns.
  InputWaitTest() { p.machine().MouseReset(); }
  MenuRig p;
  // This refers into p, so p has to be declared before it.
  Program& program = *p.program;
};

TEST_F(InputWaitTest, ALeftClickGivesTheCell) {
  // Input is scheduled before the wait begins, because WaitForClick returns only once it has a
  // click. The arguments are the host time, then row and column.
  p.ClickAt(200 * kMillisecond, 29, 73);
  const Click click = WaitForClick(program.machine, program.settings.mouseSensitivity);
  EXPECT_EQ(click.textRow, 29);
  EXPECT_EQ(click.textColumn, 73);
  EXPECT_GE(p.host.now, 200 * kMillisecond);
  EXPECT_EQ(p.machine().mouse().visibilityCounter, -1) << "hidden again on return";
  EXPECT_TRUE(std::count(p.host.presentedPointers.begin(), p.host.presentedPointers.end(), true))
      << "the pointer shows while the wait waits";
  // The host is told true when the wait settles down for input and false when it is over; the last
  // note must be false.
  ASSERT_FALSE(p.host.inputWaitNotes.empty());
  EXPECT_TRUE(p.host.inputWaitNotes.front());
  EXPECT_FALSE(p.host.inputWaitNotes.back());
}

// The press at 0 belongs to whatever the player did before the wait. It must be let go, at 300 ms,
// before the click at 600 ms can count, so the answer is cell (7, 9) and not (5, 5).
TEST_F(InputWaitTest, FreshPressModeWaitsOutAHeldButton) {
  p.PressAt(0, 5, 5);
  p.Release(300 * kMillisecond);
  p.ClickAt(600 * kMillisecond, 7, 9);
  const Click click = WaitForClick(program.machine, program.settings.mouseSensitivity);
  EXPECT_GE(p.host.now, 600 * kMillisecond);
  EXPECT_EQ(click.textRow, 7);
  EXPECT_EQ(click.textColumn, 9);
}

TEST_F(InputWaitTest, FreshPressModeNeverTakesTheButtonThatWasAlreadyHeld) {
  p.PressAt(0, 5, 5);
  p.QuitAt(2000 * kMillisecond);
  // EndStatus gives 0 when the program ended inside the call and -1 when the call simply returned.
  // A held button taken by mistake would therefore show as -1.
  EXPECT_EQ(EndStatus([&] { WaitForClick(program.machine, program.settings.mouseSensitivity); }), 0)
      << "the wait must still be waiting when the window closes";
  EXPECT_GE(p.host.now, 2000 * kMillisecond);
}

// With the button already down at the first reading, the repeating mode returns the cell in its
// first pass, which lets a caller repeat an action while the button is held.
TEST_F(InputWaitTest, TheRepeatingModeTakesAHeldButtonAtOnceWithoutARedraw) {
  p.PressAt(0, 5, 44);
  int redraws = 0;
  const Click click = WaitForClick(program.machine, program.settings.mouseSensitivity,
                                   WaitMode::Repeating, [&redraws] { ++redraws; });
  EXPECT_EQ(click.textRow, 5);
  EXPECT_EQ(click.textColumn, 44);
  EXPECT_LT(p.host.now, 100 * kMillisecond) << "one pass";
  EXPECT_EQ(redraws, 0);
  // No redraw means the wait never settled: the buttons still show the press.
  EXPECT_EQ(std::count(p.host.inputWaitNotes.begin(), p.host.inputWaitNotes.end(), true), 0);
}

TEST_F(InputWaitTest, TheRepeatingModeRedrawsOnceWithThePointerHiddenThenSettles) {
  p.ClickAt(400 * kMillisecond, 28, 20);
  int redraws = 0;
  int counterDuringRedraw = 0;
  size_t notesBeforeRedraw = 0;
  // The callback records the state at the moment of the redraw, since the pointer is hidden again
  // after the return and a later check could not tell the difference.
  const Click click =
      WaitForClick(program.machine, program.settings.mouseSensitivity, WaitMode::Repeating, [&] {
        ++redraws;
        counterDuringRedraw = p.machine().mouse().visibilityCounter;
        notesBeforeRedraw = p.host.inputWaitNotes.size();
      });
  EXPECT_EQ(click.textRow, 28);
  EXPECT_EQ(redraws, 1);
  EXPECT_EQ(counterDuringRedraw, -1) << "the buttons are drawn under a hidden pointer";
  // The order matters: the buttons are redrawn first, and only then does the host hear that the
  // wait has settled.
  EXPECT_EQ(notesBeforeRedraw, 0u) << "not settled before the buttons show released";
  ASSERT_GE(p.host.inputWaitNotes.size(), 2u);
  EXPECT_TRUE(p.host.inputWaitNotes.front());
  EXPECT_FALSE(p.host.inputWaitNotes.back());
}

// A wait of the mode given, its caller's buttons (in the repeating mode) a box drawn.
Click WaitInMode(MenuRig& rig, WaitMode mode) {
  Program& program = *rig.program;
  return WaitForClick(program.machine, program.settings.mouseSensitivity, mode,
                      [&program] { program.machine.FillBox(0, 0, 20, 10, 3); });
}

TEST_F(InputWaitTest, APressMadeAndLetGoBeforeTheWaitReadsCountsInEitherMode) {
  // A press of 5 ms while the caller was still drawing: both of its events come before
  // the wait's first reading.
  for (const WaitMode mode : {WaitMode::FreshPress, WaitMode::Repeating}) {
    SCOPED_TRACE(static_cast<int>(mode));
    // A new rig for each mode keeps events and the clock of the first round out of the second.
    MenuRig q;
    q.machine().MouseReset();
    // CellX takes the column and CellY the row, the reverse of the order in ClickAt.
    q.host.MovePointer(CellX(9), CellY(7));
    q.host.Button(MouseButton::Left, true);
    q.host.Button(MouseButton::Left, false);
    // The quit puts an end to a wait that missed the press: the test then fails with status 0 and
    // does not hang.
    q.QuitAt(5000 * kMillisecond);
    ASSERT_EQ(EndStatus([&] { EXPECT_EQ(WaitInMode(q, mode).textRow, 7); }), -1)
        << "the press was lost";
    EXPECT_LT(q.host.now, 200 * kMillisecond);
  }
}

// A clock step is about 55 ms, so a press of 5 ms can begin and end between two readings. Looking
// only at the current button state would miss it.
TEST_F(InputWaitTest, APressOfAFewMillisecondsDuringTheWaitCountsInEitherMode) {
  for (const WaitMode mode : {WaitMode::FreshPress, WaitMode::Repeating}) {
    SCOPED_TRACE(static_cast<int>(mode));
    MenuRig q;
    q.machine().MouseReset();
    q.PressAt(1000 * kMillisecond, 7, 9);
    q.Release(1005 * kMillisecond);
    q.QuitAt(5000 * kMillisecond);
    ASSERT_EQ(EndStatus([&] { WaitInMode(q, mode); }), -1) << "the press was lost";
    EXPECT_LT(q.host.now, 1200 * kMillisecond);
  }
}

// What a wait did, seen from outside: its click, when it ended, and every present.
struct WaitRecord {
  Click click;
  int64_t endedAt = 0;
  std::vector<int64_t> presentTimes;
  std::string text;
  int waits = 0;
  int idleWaits = 0;
};

// A wait on a host whose polls take no time, as a desktop's do, stepping or sleeping
// through idle passes: a key at 1 s, the pointer moved at 2 s, a right click in the
// lower half at 3 s (a sensitivity step, whose pauses must pass on time), and the left
// click at 9 s.
WaitRecord WaitWithIdleSleep(bool oneIdlePiece, WaitMode mode) {
  MenuRig q;
  // Reading the clock moves no time here, so the time in the record comes from waits and delays
  // alone.
  q.host.readingStepMicroseconds = 0;
  q.host.waitsIdleInOnePiece = oneIdlePiece;
  q.machine().MouseReset();
  q.host.PressKey('k');
  q.host.Delay(1000 * kMillisecond);
  q.host.MovePointer(CellX(20), CellY(20));
  q.host.Delay(2000 * kMillisecond);
  q.ClickAt(3000 * kMillisecond, 20, 20, MouseButton::Right);
  q.ClickAt(9000 * kMillisecond, 7, 9);
  WaitRecord record;
  record.click = WaitInMode(q, mode);
  record.endedAt = q.host.now;
  record.presentTimes = q.host.presentTimes;
  // The text grid is kept because the sensitivity line is the visible trace of the right click.
  record.text = q.machine().TextGridSnapshot();
  record.waits = q.host.waits;
  record.idleWaits = q.host.idleWaits;
  return record;
}

TEST_F(InputWaitTest, AnIdleWaitSleepsUntilTheNextEventAndTheGameSeesTheSameTimes) {
  for (const WaitMode mode : {WaitMode::FreshPress, WaitMode::Repeating}) {
    SCOPED_TRACE(static_cast<int>(mode));
    const WaitRecord stepped = WaitWithIdleSleep(false, mode);
    const WaitRecord slept = WaitWithIdleSleep(true, mode);
    EXPECT_EQ(slept.click.textRow, 7);
    EXPECT_EQ(slept.click.textColumn, 9);
    // Sleeping may save wake-ups but must not shift anything: the end and each present have to
    // fall on the same times as when stepping.
    EXPECT_EQ(slept.endedAt, stepped.endedAt);
    EXPECT_EQ(slept.presentTimes, stepped.presentTimes);
    EXPECT_EQ(slept.text, stepped.text);
    EXPECT_NE(slept.text.find("mouse sensitivity:"), std::string::npos);
    // Woken at every clock step for 9 s, against once per event and around the
    // sensitivity step's pauses.
    EXPECT_GT(stepped.waits, 150);
    EXPECT_EQ(stepped.idleWaits, 0);
    EXPECT_LT(slept.waits, 40);
    EXPECT_GE(slept.idleWaits, 4);
  }
}

TEST_F(InputWaitTest, AHeldButtonIsNoIdleWait) {
  // The right button held down steps the sensitivity at every pass: nothing sleeps
  // through them.
  auto heldRightButton = [](bool oneIdlePiece) {
    MenuRig q;
    q.host.readingStepMicroseconds = 0;
    q.host.waitsIdleInOnePiece = oneIdlePiece;
    q.machine().MouseReset();
    q.PressAt(100 * kMillisecond, 20, 20, MouseButton::Right);
    q.Release(2000 * kMillisecond, MouseButton::Right);
    q.ClickAt(2500 * kMillisecond, 7, 9);
    WaitInMode(q, WaitMode::FreshPress);
    // Both the setting and the present times are returned, so a step that was skipped or came late
    // shows in the comparison below.
    return std::make_pair(q.program->settings.mouseSensitivity, q.host.presentTimes);
  };
  const auto stepped = heldRightButton(false);
  const auto slept = heldRightButton(true);
  // The setting starts at 20 and a step takes about 0.55 s, so the 1.9 s of holding leave time for
  // more than two steps.
  EXPECT_GT(stepped.first, 22) << "a step at every pass while held";
  EXPECT_EQ(slept, stepped);
}

struct SensitivityCase {
  int before;
  int row;
  int after;
  const char* line;
};

TEST_F(InputWaitTest, TheRightButtonStepsTheSensitivityByTheHalfOfTheScreen) {
  // Rows 1 to 15 lower the value by one and rows 16 to 30 raise it, within 1..41. The percentage
  // shown is (41 - value) * 2.5, so 19 prints as 55 % and 41 as 0 %. The value 99 first becomes 41
  // and then steps down to 40.
  const SensitivityCase cases[] = {
      {20, 15, 19, "mouse sensitivity:  55 %"},
      {20, 16, 21, "mouse sensitivity:  50 %"},
      {3, 1, 2, "mouse sensitivity:  97.5 %"},
      {41, 30, 41, "mouse sensitivity:  0 %"},
      {1, 1, 1, "mouse sensitivity:  100 %"},
      // From a settings file, out of range: first brought to the nearest end.
      {99, 15, 40, "mouse sensitivity:  2.5 %"},
      {-5, 16, 2, "mouse sensitivity:  97.5 %"},
  };
  for (const SensitivityCase& c : cases) {
    MenuRig q;
    q.machine().MouseReset();
    q.program->settings.mouseSensitivity = c.before;
    q.ClickAt(100 * kMillisecond, c.row, 60, MouseButton::Right);
    // The left click is there to end the wait; the right click only changes the setting and the
    // wait goes on.
    q.ClickAt(2000 * kMillisecond, 3, 3);
    WaitForClick(q.program->machine, q.program->settings.mouseSensitivity);
    EXPECT_EQ(q.program->settings.mouseSensitivity, c.after) << c.before << " row " << c.row;
    EXPECT_EQ(q.machine().mouse().horizontalMickeysPer8Pixels, c.after) << c.before;
    EXPECT_EQ(q.machine().mouse().verticalMickeysPer8Pixels, c.after) << c.before;
    const std::string line = c.line;
    // The line starts at row 30, column 30 and is filled with blanks to 27 characters.
    EXPECT_EQ(q.TextAt(30, 30, 27), line + std::string(27 - line.size(), ' ')) << c.before;
  }
}

TEST_F(InputWaitTest, TheSensitivityLineIsPrintedInThePromptAttribute) {
  p.ClickAt(100 * kMillisecond, 20, 60, MouseButton::Right);
  p.ClickAt(2000 * kMillisecond, 3, 3);
  WaitForClick(program.machine, program.settings.mouseSensitivity);
  bool anyLit = false;
  // These bounds are the pixels of text row 30, columns 30 to 56, which is the whole 27-character
  // line.
  for (int y = 29 * 16; y < 30 * 16; ++y) {
    for (int x = 29 * 8; x < 56 * 8; ++x) {
      const int attribute = p.machine().GetPixel(x, y);
      ASSERT_TRUE(attribute == 0 || attribute == 5) << x << "," << y;
      anyLit |= attribute == 5;
    }
  }
  // Without this check a line that was never printed would pass, as all its pixels would be 0.
  EXPECT_TRUE(anyLit);
}

TEST_F(InputWaitTest, AShorterValueLeavesNothingOfTheLongerOne) {
  program.settings.mouseSensitivity = 3;
  p.ClickAt(100 * kMillisecond, 2, 60, MouseButton::Right);    // 2: 97.5 %
  p.ClickAt(1500 * kMillisecond, 20, 60, MouseButton::Right);  // 3: 95 %
  p.ClickAt(3000 * kMillisecond, 3, 3);
  WaitForClick(program.machine, program.settings.mouseSensitivity);
  EXPECT_EQ(program.settings.mouseSensitivity, 3);
  // The value 97.5 % is two characters longer than 95 %, so without the trailing blanks its end
  // would remain on the screen.
  EXPECT_EQ(p.TextAt(30, 30, 27), "mouse sensitivity:  95 %   ");
}

TEST_F(InputWaitTest, AHeldRightButtonStepsOncePerPassUpToTheLimit) {
  program.settings.mouseSensitivity = 10;
  p.PressAt(0, 25, 60, MouseButton::Right);
  p.Release(1200 * kMillisecond, MouseButton::Right);
  p.ClickAt(3000 * kMillisecond, 3, 3);
  WaitForClick(program.machine, program.settings.mouseSensitivity);
  // A step waits nine delays of a clock step each besides the pass's own, about 0.55 s.
  EXPECT_GE(program.settings.mouseSensitivity, 12);
  EXPECT_LE(program.settings.mouseSensitivity, 13);

  MenuRig q;
  q.machine().MouseReset();
  // Two steps reach the limit of 41, and the button stays down for several more passes, which must
  // neither go past it nor wrap around.
  q.program->settings.mouseSensitivity = 39;
  q.PressAt(0, 25, 60, MouseButton::Right);
  q.Release(4000 * kMillisecond, MouseButton::Right);
  q.ClickAt(5000 * kMillisecond, 3, 3);
  WaitForClick(q.program->machine, q.program->settings.mouseSensitivity);
  EXPECT_EQ(q.program->settings.mouseSensitivity, 41);
  EXPECT_EQ(q.TextAt(30, 30, 23), "mouse sensitivity:  0 %");
}

TEST_F(InputWaitTest, LeftAndRightTogetherAreIgnored) {
  // Both buttons go down at the same time and come up at the same time, so no reading sees one of
  // them alone and takes it for a click or a step.
  p.PressAt(100 * kMillisecond, 20, 20, MouseButton::Left);
  p.Press(100 * kMillisecond, MouseButton::Right);
  p.Release(500 * kMillisecond, MouseButton::Left);
  p.Release(500 * kMillisecond, MouseButton::Right);
  p.ClickAt(900 * kMillisecond, 4, 6);
  const Click click = WaitForClick(program.machine, program.settings.mouseSensitivity);
  EXPECT_GE(p.host.now, 900 * kMillisecond);
  EXPECT_EQ(click.textRow, 4);
  EXPECT_EQ(program.settings.mouseSensitivity, 20);
  // Had a step been taken, its line would stand here; blanks show that nothing was printed.
  EXPECT_EQ(p.TextAt(30, 30, 27), std::string(27, ' '));
}

TEST_F(InputWaitTest, TheMiddleButtonEndsTheProgramInEveryModeWithNothingWritten) {
  for (const WaitMode mode : {WaitMode::FreshPress, WaitMode::Repeating}) {
    MenuRig q;
    q.machine().MouseReset();
    q.ClickAt(200 * kMillisecond, 10, 10, MouseButton::Middle);
    // This left click is a fallback: if the middle button were ignored, the wait would return here
    // with status -1 and not run on.
    q.ClickAt(900 * kMillisecond, 10, 10);
    EXPECT_EQ(EndStatus([&] {
                // The repeating mode is called without a redraw callback here, so the wait has to
                // work when there is none.
                WaitForClick(q.program->machine, q.program->settings.mouseSensitivity, mode);
              }),
              0);
    EXPECT_LT(q.host.now, 900 * kMillisecond);
    // Ending this way saves neither a game nor the settings.
    EXPECT_TRUE(q.host.files.empty());
    // The note must be sent on this way out too, or the host would go on believing that the game
    // waits for input.
    EXPECT_FALSE(q.host.inputWait) << "the host hears that the wait is over";
  }
}

TEST_F(InputWaitTest, AKeyPressedDuringTheWaitStaysForTheCaller) {
  p.host.PressKey('q');
  p.host.Delay(100 * kMillisecond);
  p.ClickAt(400 * kMillisecond, 3, 3);
  WaitForClick(program.machine, program.settings.mouseSensitivity);
  // The wait runs its passes without reading the key buffer, so the caller finds the key
  // afterwards.
  EXPECT_EQ(p.machine().ReadKey(), "q");
}

}  // namespace
}  // namespace twofold::testing
