// Buttons: the bevel's rings and corners, the box, the face and bowl fills, the
// pressed look and its hold, and the menus' hit test.
#include <gtest/gtest.h>

#include <string>

#include "input/input_wait.h"
#include "menus/buttons.h"
#include "tests/support/menu_program.h"

namespace twofold::testing {
namespace {

// The item is half the distance from the base row, (21 - 7) / 2 = 7, for columns 28 to 55, and 0
// means no item. There is no upper limit: row 23 gives 8, so a caller has to compare the result
// with its own number of items.
TEST(MenuItemAtTest, OnlyEvenRowsFromTheBaseInsideTheLabelColumns) {
  struct Case {
    int row, column, base, item;
  };
  const Case cases[] = {
      {9, 30, 7, 1},  {11, 40, 7, 2}, {21, 55, 7, 7}, {23, 30, 7, 8},  // beyond: caller's
      {7, 30, 7, 0},                                                   // item 0
      {12, 30, 7, 0}, {8, 30, 7, 0},  {6, 30, 7, 0},  {-1, 30, 7, 0},  // odd, negative
      {13, 28, 9, 2}, {15, 30, 9, 3}, {17, 50, 9, 4}, {16, 30, 9, 0},
      {13, 27, 9, 0}, {13, 56, 9, 0}, {13, 80, 9, 0}, {13, 1, 9, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MenuItemAt(c.row, c.column, c.base), c.item)
        << "row " << c.row << " column " << c.column << " base " << c.base;
  }
}

class ButtonsTest : public ::testing::Test {
 protected:
  ButtonsTest() { machine.MouseReset(); }

  int Pixel(int x, int y) const { return p.machine().GetPixel(x, y); }

  // Pixels of one attribute inside a rectangle, corners inclusive.
  int Count(int attribute, int x1, int y1, int x2, int y2) const {
    int count = 0;
    for (int y = y1; y <= y2; ++y) {
      for (int x = x1; x <= x2; ++x) count += Pixel(x, y) == attribute;
    }
    return count;
  }

  // Must stay ahead of the two references, which are bound to parts of it: members are initialised
  // in the order of declaration.
  MenuRig p;
  Program& program = *p.program;
  Machine& machine = p.machine();
};

TEST_F(ButtonsTest, GeometryWritesTheLabelAndGivesItsBox) {
  struct Case {
    const char* label;
    int row, column;
    ButtonBox box;
  };
  // The box follows from label length and position. 25 characters at row 13, column 30 give a
  // width of 25 * 8 + 16 = 216, a left edge of 30 * 8 - 17 = 223 and a top of 13 * 16 - 20 = 188;
  // the height is 23 throughout.
  const Case cases[] = {
      {"      restart game       ", 13, 30, {216, 23, 223, 188}},
      {"Options", 29, 72, {72, 23, 559, 444}},
      {"       ", 25, 72, {72, 23, 559, 380}},
      {"game", 28, 39, {48, 23, 295, 428}},
  };
  for (const Case& c : cases) {
    program.menus.ButtonLabel = c.label;
    machine.SetTextColour(5);
    const ButtonBox box = ButtonGeometry(program, c.row, c.column);
    EXPECT_EQ(box.width, c.box.width) << c.label;
    EXPECT_EQ(box.height, c.box.height) << c.label;
    EXPECT_EQ(box.left, c.box.left) << c.label;
    EXPECT_EQ(box.top, c.box.top) << c.label;
    // The call also puts the label on the screen, so working out a box is not free of side
    // effects.
    EXPECT_EQ(p.TextAt(c.row, c.column, program.menus.ButtonLabel.size()), c.label);
  }
}

// One ring of a bevel, counted from 1 at the outside, with the attributes expected on its two
// pairs of sides.
struct RingCase {
  Bevel bevel;
  int ring;
  int topLeft;
  int bottomRight;
};

TEST_F(ButtonsTest, BevelRingsHaveTheirColoursAndTheDrawingOrderDecidesTheCorners) {
  const RingCase cases[] = {
      {Bevel::Raised, 1, 7, 8},  {Bevel::Raised, 2, 15, 8}, {Bevel::Raised, 3, 7, 7},
      {Bevel::Pressed, 1, 8, 8}, {Bevel::Pressed, 2, 8, 7}, {Bevel::Pressed, 3, 8, 7},
  };
  const int left = 100, top = 50, width = 60, height = 23;
  for (const RingCase& c : cases) {
    machine.ClearScreen();
    DrawBevel(machine, c.bevel, width, height, left, top);
    // Each ring lies one pixel further in. Both edges belong to the box, so ring 2 here runs from
    // (101, 51) to (159, 72).
    const int x1 = left + c.ring - 1, y1 = top + c.ring - 1;
    const int x2 = left + width - c.ring + 1, y2 = top + height - c.ring + 1;
    const std::string what = std::string(c.bevel == Bevel::Raised ? "raised" : "pressed") +
                             " ring " + std::to_string(c.ring);
    EXPECT_EQ(Pixel((x1 + x2) / 2, y1), c.topLeft) << what << " top";
    EXPECT_EQ(Pixel(x1, (y1 + y2) / 2), c.topLeft) << what << " left";
    EXPECT_EQ(Pixel(x2, (y1 + y2) / 2), c.bottomRight) << what << " right";
    EXPECT_EQ(Pixel((x1 + x2) / 2, y2), c.bottomRight) << what << " bottom";
    EXPECT_EQ(Pixel(x1, y1), c.topLeft) << what << " upper left";
    // The upper right and lower left corners are shared by two sides of different colour. They
    // show the right and bottom colour, so those sides have to be drawn after the top and left.
    EXPECT_EQ(Pixel(x2, y1), c.bottomRight) << what << " upper right";
    EXPECT_EQ(Pixel(x1, y2), c.bottomRight) << what << " lower left";
    EXPECT_EQ(Pixel(x2, y2), c.bottomRight) << what << " lower right";
  }
  // Three rings exactly: nothing inside the third, nothing outside the first.
  machine.ClearScreen();
  DrawBevel(machine, Bevel::Raised, width, height, left, top);
  EXPECT_EQ(Pixel(left + 3, top + 3), 0);
  EXPECT_EQ(Pixel(left - 1, top), 0);
  EXPECT_EQ(Pixel(left + width + 1, top + height), 0);
  // The box covers 61 by 24 pixels with its edges, and three rings take 6 from each dimension: 55
  // * 18 = 990 pixels stay at attribute 0.
  EXPECT_EQ(Count(0, left, top, left + width, top + height), (width - 5) * (height - 5));
}

// The face inside the outline, where the fills and the label lie.
struct Face {
  int x1, y1, x2, y2;
};

Face FaceOf(const ButtonBox& box) {
  // Takes the three bevel rings off each side; the corners are inclusive, as Count expects.
  return {box.left + 3, box.top + 3, box.left + box.width - 3, box.top + box.height - 3};
}

class ButtonFaceTest : public ButtonsTest {
 protected:
  // The label's glyphs are drawn in attribute 5, which the tests below count and expect to find
  // restored after a press.
  ButtonFaceTest() { machine.SetTextColour(5); }

  // Draws a raised button at (10, 30) and counts what is left of attribute 0 on its face.
  int UnfilledAfterDrawing(const std::string& label) {
    // Clearing to attribute 0 first means that a 0 left on the face is a pixel that neither fill
    // nor glyph reached.
    machine.ClearScreen();
    DrawButtonAt(program, 10, 30, label.c_str());
    const Face face = FaceOf(BoxAt(10, 30, label));
    return Count(0, face.x1, face.y1, face.x2, face.y2);
  }
  // Works out the box from the numbers alone, without ButtonGeometry, so that the tests do not
  // repeat a mistake made there and nothing is written to the screen.
  static ButtonBox BoxAt(int row, int column, const std::string& label) {
    const int length = static_cast<int>(label.size());
    return {length * 8 + 16, 23, column * 8 - 17, row * 16 - 20};
  }
};

TEST_F(ButtonFaceTest, EveryTreatedLetterHasItsBowlFilledInOurFont) {
  for (const char letter : std::string("aoOpgbdDq")) {
    EXPECT_EQ(UnfilledAfterDrawing(std::string("  ") + letter + "  "), 0) << letter;
  }
}

TEST_F(ButtonFaceTest, OtherClosedCountersStayInTheBackground) {
  // These letters have enclosed areas that the fill of the face cannot enter and that get no fill
  // of their own, so some background must remain.
  for (const char letter : std::string("eABPQR08")) {
    EXPECT_GT(UnfilledAfterDrawing(std::string("  ") + letter + "  "), 0) << letter;
  }
}

TEST_F(ButtonFaceTest, EachOccurrenceOfATreatedLetterGetsItsOwnFill) {
  EXPECT_EQ(UnfilledAfterDrawing("ooooo dbqp"), 0);
  EXPECT_EQ(UnfilledAfterDrawing("o"), 0);  // the first position too
}

TEST_F(ButtonFaceTest, RestartGameLeavesOnlyTheCountersOfItsTwoEs) {
  const int oneE = UnfilledAfterDrawing("  e  ");
  // Without this, a count of 0 would let the comparison with two e's pass while proving nothing.
  ASSERT_GT(oneE, 0);
  const std::string label = "      restart game       ";
  EXPECT_EQ(UnfilledAfterDrawing(label), 2 * oneE);
  const ButtonBox box = BoxAt(10, 30, label);
  // Positions count from 1. The text begins 9 pixels right of the box, so for position 11 the
  // offset 4 + 8 * 11 = 92 falls in the fourth pixel column of that letter, inside its bowl.
  for (const int position : {11, 15, 16}) {  // "a", "g", "a"
    EXPECT_EQ(Pixel(box.left + 4 + 8 * position, box.top + 13), 2) << position;
  }
  // The face around the letters, the glyphs and the raised bevel.
  EXPECT_EQ(Pixel(box.left + 3, box.top + 3), 2);
  // The text row covers the lines top + 4 to top + 19, so this area holds the whole label.
  EXPECT_GT(Count(5, box.left + 3, box.top + 3, box.left + box.width - 3, box.top + 19), 100);
  EXPECT_EQ(Pixel(box.left, box.top), 7);
  EXPECT_EQ(Pixel(box.left + box.width, box.top + box.height), 8);
  EXPECT_EQ(p.TextAt(10, 30, label.size()), label);
}

TEST_F(ButtonFaceTest, ThePressedLookHasNoFaceColourAndThePressedText) {
  const std::string label = "      restart game       ";
  // The raised button is drawn first so that any face colour or old text the pressed look failed
  // to cover would be counted below.
  DrawButtonAt(program, 13, 30, label.c_str());
  PressButtonAt(program, 13, 30, label.c_str(), ButtonHold::NoWait);
  const ButtonBox box = BoxAt(13, 30, label);
  const Face face = FaceOf(box);
  EXPECT_EQ(Count(2, face.x1, face.y1, face.x2, face.y2), 0) << "bowls too";
  EXPECT_EQ(Count(5, box.left, box.top, box.left + box.width, box.top + box.height), 0);
  EXPECT_GT(Count(4, face.x1, face.y1, face.x2, face.y2), 100);
  EXPECT_EQ(Pixel(box.left, box.top), 8);
  EXPECT_EQ(Pixel(box.left + 1, box.top + 1), 8);
  // The right side of the second ring, which is lighter than the outermost one when pressed.
  EXPECT_EQ(Pixel(box.left + box.width - 1, box.top + 10), 7);
  EXPECT_EQ(machine.text().attribute, 5) << "the text colour is given back";
  EXPECT_EQ(p.TextAt(13, 30, label.size()), label);
  EXPECT_EQ(program.menus.ButtonLabel, label);
}

TEST_F(ButtonFaceTest, APressHeldUntilReleasedWaitsForTheRelease) {
  // Input is queued with its times before the call, which meets it as the host's clock advances.
  p.PressAt(0, 13, 35);
  p.Release(500 * kMillisecond);
  PressButtonAt(program, 13, 30, "        new game         ");
  // A lower bound, since the wait may notice the release a little after it happens.
  EXPECT_GE(p.host.now, 500 * kMillisecond);
  EXPECT_EQ(machine.mouse().visibilityCounter, -1) << "shown for the wait, hidden after";
  EXPECT_TRUE(p.host.presentedPointers.back()) << "the pointer showed while held";
}

TEST_F(ButtonFaceTest, ASecondPressWhileTheFirstIsWaitedOutStaysForTheNextWait) {
  // A quick double click on a menu button: the first press let go and the second,
  // of a few milliseconds, made between two readings of the pressed button's wait.
  p.PressAt(0, 13, 35);
  p.Release(200 * kMillisecond);
  // Shares its time with both releases, so that a reading of the button's state alone would find
  // it up and miss this press.
  p.Press(200 * kMillisecond);
  p.Release(200 * kMillisecond);
  // Ends the wait below if the press was lost, so the test fails instead of hanging.
  p.QuitAt(5000 * kMillisecond);
  PressButtonAt(program, 13, 30, "        new game         ");
  ASSERT_EQ(EndStatus([&] { WaitForClick(machine, program.settings.mouseSensitivity); }), -1)
      << "the second press was lost";
  // Well before the quit at 5000 ms, which shows that the queued press ended the wait.
  EXPECT_LT(p.host.now, 400 * kMillisecond);
}

TEST_F(ButtonFaceTest, APressWithoutWaitReturnsWhileTheButtonIsStillHeld) {
  p.PressAt(0, 13, 35);
  // Lies far beyond the 100 ms allowed below, so the button is still down when the call returns.
  p.Release(500 * kMillisecond);
  PressButtonAt(program, 13, 30, "        new game         ", ButtonHold::NoWait);
  EXPECT_LT(p.host.now, 100 * kMillisecond);
  EXPECT_EQ(machine.mouse().visibilityCounter, -1);
}

TEST_F(ButtonFaceTest, AnotherButtonJoiningTheHeldOneEndsTheHold) {
  p.PressAt(0, 13, 35);
  // The left button is never released here, so the hold can end by this press or by the quit; the
  // upper bound of 400 ms rules out the quit.
  p.Press(300 * kMillisecond, MouseButton::Right);
  p.QuitAt(5000 * kMillisecond);
  PressButtonAt(program, 13, 30, "        new game         ");
  EXPECT_GE(p.host.now, 300 * kMillisecond);
  EXPECT_LT(p.host.now, 400 * kMillisecond);
}

}  // namespace
}  // namespace twofold::testing
