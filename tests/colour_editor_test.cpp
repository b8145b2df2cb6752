// The colour menu and the live colour editor: the step buttons and their repetition
// while held, the registers written at every step, the sample cards, and the click on
// the menu below that ends an editor and is the menu's next choice.
#include "menus/colour_editor.h"

#include <gtest/gtest.h>

#include <vector>

#include "menus/colour_menu.h"
#include "menus/settings_file.h"
#include "render/board_geometry.h"
#include "tests/support/settled_clicks.h"

namespace twofold::testing {
namespace {

constexpr int kStepRow = 5;
constexpr int kMenuColumn = 40;
// A pixel of the frame of each sample queen: the card colour, the highlight colour.
constexpr PixelPoint kNormalCard{243, 391 + 30};
constexpr PixelPoint kHighlightedCard{379, 391 + 30};

// Runs the colour menu on scripted input. Clicks, holds and drags are queued first and take effect
// once Run starts the menu; a callback passed with a click runs before that click acts, so it sees
// what the previous input left on the screen. The first click on the step row only starts an
// editor, so scripts spend one click there before the steps they measure.
class ColourEditorTest : public ::testing::Test {
 protected:
  ColourEditorTest() {
    p.LoadPictures();
    Settings& s = program.settings;
    s.background = {0, 28, 12};
    s.card = {60, 10, 10};
    s.highlight = {63, 52, 0};
    s.prompt = {63, 60, 30};
    // Brings the registers in line with the settings. A test that sets other colours calls this
    // again, so that the registers start from them.
    LoadPalette(program);
  }

  // The middle column of a step button's hit columns.
  static int StepColumn(int button) {
    // The table is indexed by button number, 1 to 8, as 0 means no button. Button 8 covers columns
    // 58 to 62 and gives 60.
    const StepButton& step = kStepButtons[static_cast<size_t>(button)];
    return (step.firstColumn + step.lastColumn) / 2;
  }
  // The outer ring's top edge: light grey raised, dark grey pressed.
  int BevelTop(int button) const {
    return p.Pixel(kStepButtons[static_cast<size_t>(button)].left + 5, kStepButtonTop);
  }
  // Not the opposite of Raised: a cleared button shows some other colour and is neither.
  bool Pressed(int button) const { return BevelTop(button) == 8; }
  bool Raised(int button) const { return BevelTop(button) == 7; }

  // Each distinct value a register shows, in order.
  void WatchRegister(int index) {
    // Samples the register at each host poll and records it only when it differs from the last
    // entry, so rewriting the same value adds nothing. It takes over the poll hook; a test that
    // adds its own check there saves this one and calls it first.
    p.host.onPoll = [this, index] {
      const Rgb6 now = p.Register(index);
      if (seen.empty() || !(seen.back() == now)) seen.push_back(now);
    };
  }

  SettledProgram p;
  Program& program = *p.program;
  std::vector<Rgb6> seen;
};

TEST(StepButtonTest, RowFiveColumnsFindTheButtons) {
  struct Case {
    int column;
    int button;
  };
  // Both end columns of each button are tried. Column 42 is the gap between the lowering buttons 1
  // to 4 and the raising ones 5 to 8.
  const Case cases[] = {{19, 0}, {20, 1}, {25, 1}, {26, 2}, {30, 2}, {31, 3}, {36, 3},
                        {37, 4}, {41, 4}, {42, 0}, {43, 5}, {47, 5}, {48, 6}, {52, 6},
                        {53, 7}, {57, 7}, {58, 8}, {62, 8}, {63, 0}, {1, 0},  {80, 0}};
  for (const Case& c : cases) EXPECT_EQ(StepButtonAt(c.column), c.button) << c.column;
}

TEST(StepButtonTest, StepsHoldOnlyALevelThatBecomesExactly64OrMinus1) {
  struct Case {
    RgbTriple from;
    int button;
    RgbTriple to;
  };
  // Levels are held one by one. Button 5 takes (63, 62, 64) to (63, 63, 65): the first level would
  // become 64 and stays, while the third is already past the limit and moves on.
  const Case cases[] = {
      {{60, 1, 2}, 8, {61, 1, 2}}, {{63, 1, 2}, 8, {63, 1, 2}},     {{0, 5, 70}, 4, {0, 4, 69}},
      {{0, 4, 69}, 4, {0, 3, 68}}, {{64, 0, 0}, 8, {65, 0, 0}},     {{-5, 0, 0}, 1, {-6, 0, 0}},
      {{0, 0, 0}, 1, {0, 0, 0}},   {{63, 62, 64}, 5, {63, 63, 65}}, {{9, 9, 9}, 2, {9, 8, 9}},
      {{9, 9, 9}, 3, {9, 9, 8}},   {{9, 9, 9}, 6, {9, 9, 10}},      {{9, 9, 9}, 7, {9, 10, 9}},
      {{9, 9, 9}, 0, {9, 9, 9}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ApplyStep(c.from, c.button), c.to) << "button " << c.button;
  }
}

TEST(StepButtonTest, PercentagesAreTruncated) {
  struct Case {
    int level;
    int percent;
  };
  // The percentage is level * 100 / 63 with the fraction dropped towards zero: 62 gives 98.4 and
  // shows 98, -1 gives -1.6 and shows -1.
  const Case cases[] = {{0, 0}, {1, 1}, {32, 50}, {62, 98}, {63, 100}, {70, 111}, {-1, -1}};
  for (const Case& c : cases) EXPECT_EQ(LevelPercent(c.level), c.percent) << c.level;
}

TEST_F(ColourEditorTest, HoldingRedUpFromSixtyStopsAtTheTopAndLooksPressedWhileHeld) {
  WatchRegister(1);
  std::vector<bool> pressedWhileHeld;
  p.Click(11, kMenuColumn);                     // change card color
  p.Click(kStepRow, StepColumn(8));             // the editor's first click only starts it
  p.Hold(kStepRow, StepColumn(8), 1500 * kMs);  // red + 1, held
  p.Click(19, kMenuColumn, [&] {
    EXPECT_TRUE(Raised(8)) << "raised again once let go";
    EXPECT_EQ(p.TextAt(3, 23, 13), "red:   100 % ");
  });
  const auto watchHeld = p.host.onPoll;
  p.host.onPoll = [&] {
    watchHeld();
    const auto& presses = p.host.pressTimes;
    // The hold is the third press. Samples run from 300 to 1400 ms into its 1500 ms, clear of the
    // moments when the button goes down and comes up.
    if (presses.size() == 3 && p.host.now > presses[2] + 300 * kMs &&
        p.host.now < presses[2] + 1400 * kMs) {
      pressedWhileHeld.push_back(Pressed(8));
      if (pressedWhileHeld.size() == 1) p.KeepScreenshot("colour_editor_held.png");
    }
  };

  EXPECT_EQ(p.Run([&] { ColourMenu(program); }), -1);
  EXPECT_FALSE(p.host.ranOut());
  EXPECT_EQ(program.settings.card, (RgbTriple{63, 10, 10}));
  const std::vector<Rgb6> expected = {{60, 10, 10}, {61, 10, 10}, {62, 10, 10}, {63, 10, 10}};
  EXPECT_EQ(seen, expected);
  // An empty list would let the loop below pass without checking anything.
  ASSERT_FALSE(pressedWhileHeld.empty());
  for (const bool pressed : pressedWhileHeld) EXPECT_TRUE(pressed);
}

TEST_F(ColourEditorTest, TheBlackButtonStepsEveryLevelAndHoldsOnlyTheExactMinusOne) {
  program.settings.card = {0, 5, 70};
  LoadPalette(program);
  WatchRegister(1);
  p.Click(11, kMenuColumn);
  p.Click(kStepRow, StepColumn(4));
  p.Hold(kStepRow, StepColumn(4), 300 * kMs);
  p.Click(19, kMenuColumn);

  EXPECT_EQ(p.Run([&] { ColourMenu(program); }), -1);
  // The DAC keeps the low six bits: 70 shows as 6.
  ASSERT_GE(seen.size(), 3u);
  EXPECT_EQ(seen[0], (Rgb6{0, 5, 6}));
  EXPECT_EQ(seen[1], (Rgb6{0, 4, 5}));
  EXPECT_EQ(seen[2], (Rgb6{0, 3, 4}));
  // The first entry is the starting colour, so there is one step fewer than entries. How many fit
  // into the hold is left open, but the sum below needs five at most: a sixth would bring green to
  // -1, where it is held at 0.
  const int steps = static_cast<int>(seen.size()) - 1;
  EXPECT_EQ(program.settings.card, (RgbTriple{0, 5 - steps, 70 - steps}));
}

TEST_F(ColourEditorTest, DraggingAHeldPressOntoTheNextButtonMovesThePressAndTheStep) {
  program.settings.highlight = {30, 30, 30};
  LoadPalette(program);
  WatchRegister(3);
  bool sawDragged = false;
  p.Click(13, kMenuColumn);  // change highlight color
  p.Click(kStepRow, StepColumn(2));
  Gesture drag;
  drag.cell = {kStepRow, StepColumn(2)};
  drag.holdMicroseconds = 1000 * kMs;
  // After 400 ms the pointer moves to the next button without letting go. The poll below looks
  // between 600 and 900 ms, after the move and before the release at 1000 ms.
  drag.drags = {{400 * kMs, {kStepRow, StepColumn(3)}}};
  p.host.script.push_back(drag);
  p.Click(19, kMenuColumn);
  const auto watch = p.host.onPoll;
  p.host.onPoll = [&] {
    watch();
    const auto& presses = p.host.pressTimes;
    if (presses.size() == 3 && p.host.now > presses[2] + 600 * kMs &&
        p.host.now < presses[2] + 900 * kMs) {
      EXPECT_TRUE(Raised(2));
      EXPECT_TRUE(Pressed(3));
      sawDragged = true;
    }
  };

  EXPECT_EQ(p.Run([&] { ColourMenu(program); }), -1);
  EXPECT_TRUE(sawDragged);
  // Green goes down first, then only blue.
  size_t i = 1;
  // While blue is still 30 the press is on button 2, so green must fall by one per entry. The two
  // checks after the loop make sure that both phases took place.
  while (i < seen.size() && seen[i].blue == 30) {
    EXPECT_EQ(seen[i].green, seen[i - 1].green - 1);
    ++i;
  }
  ASSERT_GT(i, 1u) << "green never stepped";
  ASSERT_LT(i, seen.size()) << "blue never stepped";
  const int greenAfterDrag = seen[i - 1].green;
  for (; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].green, greenAfterDrag);
    EXPECT_EQ(seen[i].blue, seen[i - 1].blue - 1);
  }
  EXPECT_EQ(seen.front().red, seen.back().red);
}

TEST_F(ColourEditorTest, TheButtonFacesAndPressedLabelsFollowBackgroundAndPrompt) {
  program.settings.background = {59, 61, 62};
  program.settings.prompt = {10, 20, 31};
  LoadPalette(program);
  p.Click(15, kMenuColumn);          // change background color
  p.Click(kStepRow, StepColumn(8));  // starts the editor
  p.Click(kStepRow, StepColumn(8));  // red + 1: (60, 61, 62)
  p.Click(17, kMenuColumn);          // ends it and opens the prompt editor
  p.Click(kStepRow, StepColumn(6));  // starts that editor
  p.Click(kStepRow, StepColumn(3));  // blue - 1: (10, 20, 30)
  p.Click(19, kMenuColumn);

  EXPECT_EQ(p.Run([&] { ColourMenu(program); }), -1);
  const Settings& s = program.settings;
  EXPECT_EQ(s.background, (RgbTriple{60, 61, 62}));
  // The button face is the background plus 4, capped at 63: 60, 61 and 62 would give 64, 65 and
  // 66.
  EXPECT_EQ(s.ButtonFaceColour, (RgbTriple{63, 63, 63}));
  EXPECT_EQ(p.Register(0), (Rgb6{60, 61, 62}));
  EXPECT_EQ(p.Register(2), (Rgb6{63, 63, 63}));
  EXPECT_EQ(s.prompt, (RgbTriple{10, 20, 30}));
  // The pressed label is the prompt colour less 12, held at 0 from below: 10, 20 and 30 give 0, 8
  // and 18.
  EXPECT_EQ(s.PressedTextColour, (RgbTriple{0, 8, 18}));
  EXPECT_EQ(p.Register(5), (Rgb6{10, 20, 30}));
  EXPECT_EQ(p.Register(4), (Rgb6{0, 8, 18}));
}

TEST_F(ColourEditorTest, AClickBetweenTheStepButtonsWritesTheRegistersAgainUnchanged) {
  const Settings before = program.settings;
  uint64_t dacVersion = 0;
  int writes = 0;
  p.Click(11, kMenuColumn);
  p.Click(kStepRow, 42);
  // The version rises with each register write. Taken just before the second click on column 42,
  // it leaves out the writes made while the editor opened.
  p.Click(kStepRow, 42, [&] { dacVersion = program.machine.dac().version; });
  p.Click(19, kMenuColumn, [&] {
    // The edited register and registers 4 and 2.
    writes = static_cast<int>(program.machine.dac().version - dacVersion);
    for (int button = 1; button <= 8; ++button) EXPECT_TRUE(Raised(button)) << button;
  });

  EXPECT_EQ(p.Run([&] { ColourMenu(program); }), -1);
  EXPECT_EQ(writes, 3);
  EXPECT_EQ(program.settings.card, before.card);
  EXPECT_EQ(p.Register(1), (Rgb6{60, 10, 10}));
  EXPECT_EQ(p.Register(2), (Rgb6{4, 32, 16}));
  EXPECT_EQ(p.Register(4), (Rgb6{51, 48, 18}));
}

TEST_F(ColourEditorTest, AClickOnRowTwelveEndsTheEditorAndTheMenuBeepsAndWaits) {
  p.Click(11, kMenuColumn);
  p.Click(12, kMenuColumn, [&] {
    // The editor shows its buttons, legend and percentages, and the sample queens.
    EXPECT_EQ(p.TextAt(7, 28, 29), "decrease             increase");
    EXPECT_EQ(p.TextAt(3, 23, 41), "red:   95 %  green:   15 %  blue:   15 % ");
    EXPECT_EQ(p.Pixel(kNormalCard.x, kNormalCard.y), 1);
    EXPECT_EQ(p.Pixel(kHighlightedCard.x, kHighlightedCard.y), 3);
    EXPECT_EQ(p.Pixel(164, 70), 9);  // red - 1 is filled red
    EXPECT_EQ(p.Pixel(290, 70), 14);
    EXPECT_EQ(p.Pixel(338, 70), 15);
    p.KeepScreenshot("colour_editor.png");
  });
  p.Click(19, kMenuColumn, [&] {
    EXPECT_EQ(p.Beeps(), 1);
    // The editor's area and the sample cards are cleared; the card button is raised.
    EXPECT_EQ(p.TextAt(7, 28, 29), std::string(29, ' '));
    EXPECT_EQ(p.Pixel(kNormalCard.x, kNormalCard.y), 0);
    EXPECT_EQ(p.Pixel(kHighlightedCard.x, kHighlightedCard.y), 0);
    EXPECT_EQ(p.Pixel(243 + 21, 391 + 34), 0);
    EXPECT_EQ(p.Pixel(379 + 21, 391 + 34), 0);
    EXPECT_EQ(p.TextAt(11, 30, 25), "    change card color    ");
    // This point is (226, 159), just left of and above the item's text. It shows the face colour 2
    // while the button is raised and 0 while it is pressed.
    EXPECT_EQ(p.Pixel(30 * 8 - 14, 11 * 16 - 17), 2);
  });

  EXPECT_EQ(p.Run([&] { ColourMenu(program); }), -1);
  EXPECT_EQ(p.Beeps(), 1);
}

TEST_F(ColourEditorTest, TheMenuShowsItsItemsAndTheEditorOfTheBackgroundHasNoSampleCards) {
  // With colour 9 everywhere first, the zeros read below prove that the menu clears its area, not
  // that it was empty.
  p.program->machine.FillBox(0, 0, 639, 479, 9);
  p.Click(9, kMenuColumn);  // between the menu's rows: selects nothing
  p.Click(15, kMenuColumn, [&] {
    EXPECT_EQ(p.TextAt(11, 30, 25), "    change card color    ");
    EXPECT_EQ(p.TextAt(13, 30, 25), "  change highlight color ");
    EXPECT_EQ(p.TextAt(15, 30, 25), " change background color ");
    EXPECT_EQ(p.TextAt(17, 30, 25), "   change prompt color   ");
    EXPECT_EQ(p.TextAt(19, 30, 25), " return to options menu  ");
    EXPECT_EQ(p.Pixel(5, 5), 0);
    EXPECT_EQ(p.Pixel(630, 439), 0);
    EXPECT_EQ(p.Pixel(630, 460), 9);  // below the menu's area
  });
  p.Click(19, kMenuColumn, [&] {
    EXPECT_EQ(p.Pixel(kNormalCard.x, kNormalCard.y), 0);
    EXPECT_EQ(p.Pixel(243 + 21, 391 + 34), 0);
    EXPECT_EQ(p.Pixel(379 + 21, 391 + 34), 0);
    EXPECT_EQ(p.TextAt(3, 23, 4), "red:");
  });
  // The clicks above are only queued, so this is set before the first of them runs. With sound on,
  // the click on row 9 would beep, as the one on row 12 does in the test before.
  program.settings.soundOn = 0;

  EXPECT_EQ(p.Run([&] { ColourMenu(program); }), -1);
  EXPECT_EQ(p.Beeps(), 0);
  // The return button is left pressed for the options menu to draw over.
  EXPECT_EQ(p.Pixel(30 * 8 - 14, 19 * 16 - 17), 0);
}

}  // namespace
}  // namespace twofold::testing
