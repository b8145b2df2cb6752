// The game menu and the options menu: their buttons, hit tests and beeps, the toggles,
// the form after a win, the entry from the table and the return to the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/turn_loop.h"
#include "menus/buttons.h"
#include "menus/game_menu.h"
#include "render/card_drawing.h"
#include "tests/support/menu_program.h"

namespace twofold::testing {
namespace {

constexpr const char* kRestart = "      restart game       ";
constexpr const char* kContinue = "      continue game      ";
constexpr const char* kNewGame = "        new game         ";

// Clicks at moments far enough apart that each finds its menu drawn and waiting.
class MenusTest : public ::testing::Test {
 protected:
  MenusTest() { p.machine().MouseReset(); }

  // Cells are (row, column). The time runs on from one call to the next, so clicks of a second
  // call follow those of the first: four cells and then one put the last click at 10000 ms.
  void Clicks(std::initializer_list<std::pair<int, int>> cells) {
    for (const auto& [row, column] : cells) {
      next_ += 2000 * kMillisecond;
      p.ClickAt(next_, row, column);
    }
  }
  // The wait must not return with what has been scripted: it ends with the window.
  void ThenQuit() { p.QuitAt(next_ + 4000 * kMillisecond); }

  int Pixel(int x, int y) const { return p.machine().GetPixel(x, y); }
  // The menu in the form the table's state gives it, entered from the table (entry) or,
  // as the exit menu opens it, without.
  MenuOutcome Options(bool entry) {
    // The second value is true until the game is won and the third once it is over; both are read
    // from the table at the call, so a test sets GameWon and GameOver first.
    return OptionsMenu(program, {entry, table.GameWon == 0, table.GameOver != 0});
  }

  // The rig stands first because the two references below are bound into it, and members are
  // initialised in the order they are declared.
  MenuRig p;
  Program& program = *p.program;
  TableState& table = program.table;
  int64_t next_ = 0;
};

TEST_F(MenusTest, GameMenuAnswersSetTheStartMode) {
  struct Case {
    int row;
    StartMode mode;
  };
  for (const Case c :
       {Case{13, StartMode::Replay}, Case{15, StartMode::Saved}, Case{17, StartMode::Shuffled}}) {
    // A new rig for each case, so that neither the clock, the screen nor the beep count carries
    // over from the button before.
    MenuRig q;
    q.machine().MouseReset();
    q.ClickAt(1000 * kMillisecond, c.row, 42);
    EXPECT_EQ(GameMenu(*q.program), c.mode) << c.row;
    EXPECT_EQ(q.Beeps(), 0);
    // The chosen button is left pressed: its face is the background, the others raised.
    for (const int row : {13, 15, 17}) {
      // A face pixel of the button whose label starts at column 30: for row 13 it is (226, 191).
      // It reads 2 on a raised button and 0 on a pressed one.
      const int facePixel = q.machine().GetPixel(30 * 8 - 14, row * 16 - 17);
      EXPECT_EQ(facePixel, row == c.row ? 0 : 2) << "row " << row;
    }
  }
}

TEST_F(MenusTest, GameMenuShowsItsThreeButtonsOnAClearedScreen) {
  // Colour 9 over the whole screen first, so that the zeros near the corners can only come from
  // the menu's own clearing.
  p.machine().FillBox(0, 0, 639, 479, 9);
  Clicks({{17, 30}});
  GameMenu(program);
  EXPECT_EQ(p.TextAt(13, 30, 25), kRestart);
  EXPECT_EQ(p.TextAt(15, 30, 25), kContinue);
  EXPECT_EQ(p.TextAt(17, 30, 25), kNewGame);
  EXPECT_EQ(Pixel(5, 5), 0);
  EXPECT_EQ(Pixel(630, 470), 0);
}

TEST_F(MenusTest, GameMenuBeepsAtClicksThatSelectNothingAndWaitsOn) {
  // Seven misses and one hit: the rows between the buttons, a column too far left, one too far
  // right, a row above and a row below. The last click shows that column 55, one past the label's
  // end at 54, still counts.
  Clicks({{12, 40}, {14, 40}, {16, 40}, {13, 27}, {15, 56}, {11, 40}, {19, 40}, {15, 55}});
  EXPECT_EQ(GameMenu(program), StartMode::Saved);
  EXPECT_EQ(p.Beeps(), 7);
}

TEST_F(MenusTest, GameMenuIsSilentWithSoundOff) {
  program.settings.soundOn = 0;
  Clicks({{12, 40}, {8, 40}, {13, 40}});
  EXPECT_EQ(GameMenu(program), StartMode::Replay);
  EXPECT_EQ(p.Beeps(), 0);
}

TEST_F(MenusTest, GameMenuHasNoOtherWayOut) {
  // The second cell is where the table has its "Options" button; here it is a miss like the
  // others. All three clicks leave the menu waiting until the quit at 10000 ms.
  Clicks({{12, 40}, {29, 72}, {1, 1}});
  ThenQuit();
  EXPECT_EQ(EndStatus([&] { GameMenu(program); }), 0) << "the game menu never returned";
}

TEST_F(MenusTest, OptionsMenuShowsSevenItemsDuringAGame) {
  Clicks({{19, 30}});
  const MenuOutcome outcome = Options(false);
  const char* labels[] = {"    toggle helps  (ON)   ", "toggle cheesy sound (ON) ",
                          "       color menu        ", "    view instructions    ",
                          "        new game         ", "        exit menu        ",
                          "return to game in process"};
  for (int item = 1; item <= 7; ++item) {
    // Items stand on every other row, from 9 for the first to 21 for the seventh. Row 19, clicked
    // above at the label's first column, is therefore the sixth, the exit menu.
    EXPECT_EQ(p.TextAt(7 + 2 * item, 30, 25), labels[item - 1]) << item;
  }
  EXPECT_EQ(outcome, MenuOutcome::OpenExitMenu);
}

TEST_F(MenusTest, TogglingHelpsTwiceGivesTheFirstLabelBack) {
  struct Case {
    int toggles;
    int helpsOn;
    const char* label;
  };
  for (const Case c :
       {Case{1, 0, "    toggle helps  (OFF)  "}, Case{2, 1, "    toggle helps  (ON)   "},
        Case{3, 0, "    toggle helps  (OFF)  "}}) {
    MenuRig q;
    q.machine().MouseReset();
    for (int i = 1; i <= c.toggles; ++i) q.ClickAt(i * 2000 * kMillisecond, 9, 40);
    // The click on the exit menu comes one step after the last toggle, at 8000 ms for three
    // toggles, and is what makes the menu return.
    q.ClickAt((c.toggles + 1) * 2000 * kMillisecond, 19, 40);
    EXPECT_EQ(OptionsMenu(*q.program, {false, true, false}), MenuOutcome::OpenExitMenu);
    EXPECT_EQ(q.program->settings.helpsOn, c.helpsOn) << c.toggles;
    EXPECT_EQ(q.TextAt(9, 30, 25), c.label) << c.toggles;
    EXPECT_EQ(q.program->settings.soundOn, 1);
    // Drawn raised again after the press.
    EXPECT_EQ(q.machine().GetPixel(30 * 8 - 14, 9 * 16 - 17), 2) << c.toggles;
  }
}

TEST_F(MenusTest, TogglingSoundSilencesTheMenusBeeps) {
  // Row 12 is a miss and beeps; row 11 then turns the sound off, so the misses at rows 12 and 8
  // are silent. The exit click is a hit and adds no beep.
  Clicks({{12, 40}, {11, 40}, {12, 40}, {8, 40}});
  Clicks({{19, 40}});
  Options(false);
  EXPECT_EQ(program.settings.soundOn, 0);
  EXPECT_EQ(p.TextAt(11, 30, 25), "toggle cheesy sound (OFF)");
  EXPECT_EQ(p.Beeps(), 1) << "only the click before the toggle beeps";
  EXPECT_EQ(program.settings.helpsOn, 1);
}

TEST_F(MenusTest, OptionsMenuBeepsAtOddRowsAndOutsideTheColumns) {
  // Rows 7 and 23 lie just outside the items' 9 to 21. The clicks at columns 27 and 56 are on the
  // row of the helps toggle, so a hit test too wide by that much would also change helpsOn.
  Clicks({{12, 40}, {8, 40}, {7, 40}, {23, 40}, {9, 27}, {9, 56}, {30, 40}});
  Clicks({{19, 55}});
  EXPECT_EQ(Options(false), MenuOutcome::OpenExitMenu);
  EXPECT_EQ(p.Beeps(), 7);
  EXPECT_EQ(program.settings.helpsOn, 1) << "nothing toggled";
}

TEST_F(MenusTest, NewGameDuringAGameGoesThroughTheGameMenu) {
  // The first click takes "new game" in the options menu. The second is meant for the game menu,
  // where row 15 continues the saved game; in the options menu the same row would open the
  // instructions.
  Clicks({{17, 40}, {15, 40}});
  EXPECT_EQ(RunOptionsMenu(program), TurnEnd::NewGame);
  EXPECT_EQ(table.GameStartMode, StartMode::Saved);
  EXPECT_EQ(p.TextAt(13, 30, 25), kRestart) << "the game menu was shown";
}

TEST_F(MenusTest, AfterAWinSixItemsAndNewGameStartsAShuffledDealAtOnce) {
  table.GameOver = 1;
  table.GameWon = 1;
  // Set to something other than Shuffled, so that the check below sees the menu write it.
  table.GameStartMode = StartMode::Replay;
  Clicks({{21, 40}, {17, 40}});
  EXPECT_EQ(RunOptionsMenu(program), TurnEnd::NewGame);
  EXPECT_EQ(p.Beeps(), 1) << "row 21 selects nothing after a win";
  EXPECT_EQ(table.GameStartMode, StartMode::Shuffled);
  EXPECT_EQ(p.TextAt(21, 30, 25), std::string(25, ' '));
  EXPECT_EQ(p.TextAt(13, 30, 25), "       color menu        ") << "no game menu";
  EXPECT_EQ(Pixel(30 * 8 - 14, 21 * 16 - 17), 0) << "no seventh button";
}

TEST_F(MenusTest, ViewInstructionsComesBackToADrawnMenu) {
  // Three screens in turn: row 15 opens the viewer, row 28 leaves it, and row 19 must then find
  // the options menu waiting again.
  Clicks({{15, 40}, {28, 40}, {19, 40}});  // the help viewer is left by its "game"
  const MenuOutcome outcome = Options(false);
  EXPECT_EQ(p.TextAt(15, 30, 25), "    view instructions    ");
  EXPECT_EQ(p.TextAt(9, 30, 25), "    toggle helps  (ON)   ");
  EXPECT_EQ(outcome, MenuOutcome::OpenExitMenu);
}

TEST_F(MenusTest, ReturnToGameRedrawsEverySlotOnAClearedScreen) {
  p.LoadPictures();
  // The ends of the ten-column grid (1, 10 and 120), one slot inside it (57 is row 6, column 7),
  // the first and last of the side slots (121 and 128) and the dealt pile (129).
  const int slots[] = {1, 10, 57, 120, 121, 128, 129};
  const int cards[] = {1, 13, 26, 27, 40, 52, 7};
  for (size_t i = 0; i < std::size(slots); ++i) table.Board[slots[i]] = cards[i];
  p.machine().FillBox(0, 0, 639, 479, 9);
  Clicks({{21, 40}});
  EXPECT_EQ(RunOptionsMenu(program), TurnEnd::NextPass);

  // The picture to match is built on a second rig by drawing the same cards on a cleared screen.
  // Any trace of the colour 9 fill or of the menu would make the pages differ.
  MenuRig expected;
  expected.LoadPictures();
  expected.machine().ClearScreen();
  for (size_t i = 0; i < std::size(slots); ++i) {
    DrawCard(expected.program->machine, expected.program->sprites, slots[i], cards[i], false);
  }
  EXPECT_TRUE(p.machine().page().pixels == expected.machine().page().pixels);
}

// The table's "Options" button at (29, 72): its upper-left bevel pixel is 8 only while
// it is drawn pressed.
class OptionsEntryTest : public MenusTest {
 protected:
  OptionsEntryTest() {
    // The watched pixel follows from the button's cell: 72 * 8 - 17 = 559 and 29 * 16 - 20 = 444.
    p.host.watchedPixels = {{559, 444}};
    p.machine().SetTextColour(5);
    DrawButtonAt(program, 29, 72, "Options");
    // The click on "Options" that opened the menu is still held.
    p.PressAt(0, 29, 74);
    // Earlier than the first scripted click, which Clicks puts at 2000 ms, so the held button is
    // up before the menu is clicked.
    p.Release(500 * kMillisecond);
  }
  bool ShownPressedBeforeTheRelease() const {
    // Times and watched attributes are parallel lists with one entry for each picture presented;
    // index 0 is the single watched pixel.
    for (size_t i = 0; i < p.host.presentTimes.size(); ++i) {
      if (p.host.presentTimes[i] < 500 * kMillisecond && p.host.watchedAttributes[i][0] == 8) {
        return true;
      }
    }
    return false;
  }
};

TEST_F(OptionsEntryTest, FromTheTableTheOptionsButtonShowsPressedUntilTheRelease) {
  p.machine().FillBox(10, 10, 20, 20, 9);
  Clicks({{19, 40}});
  Options(true);
  EXPECT_TRUE(ShownPressedBeforeTheRelease());
  // The bevel pixel reads 7 raised, 8 pressed and 0 once the screen is cleared, so the first 0
  // marks the clearing. Its index gives the time of that picture, which is why it must be found
  // before it is used.
  const auto firstMenuPresent =
      std::find_if(p.host.watchedAttributes.begin(), p.host.watchedAttributes.end(),
                   [](const std::vector<uint8_t>& seen) { return seen[0] == 0; });
  ASSERT_NE(firstMenuPresent, p.host.watchedAttributes.end());
  EXPECT_GE(p.host.presentTimes[firstMenuPresent - p.host.watchedAttributes.begin()],
            500 * kMillisecond)
      << "the screen is cleared only after the release";
  EXPECT_EQ(Pixel(15, 15), 0) << "the entry clears the screen";
  EXPECT_EQ(Pixel(559, 444), 0);
}

TEST_F(OptionsEntryTest, AfterAWinTheOptionsButtonIsNotPressed) {
  // A win drops only the pressed look: the entry still clears the screen, as the 0 at the bevel
  // pixel shows.
  table.GameWon = 1;
  Clicks({{19, 40}});
  Options(true);
  EXPECT_FALSE(ShownPressedBeforeTheRelease());
  EXPECT_EQ(Pixel(559, 444), 0);
}

TEST_F(OptionsEntryTest, FromTheExitMenuThereIsNoEntry) {
  p.machine().FillBox(10, 10, 20, 20, 9);
  Clicks({{19, 40}});
  Options(false);
  EXPECT_FALSE(ShownPressedBeforeTheRelease());
  // Without the entry the menu is drawn over what is there, so the box outside its buttons keeps
  // colour 9.
  EXPECT_EQ(Pixel(15, 15), 9) << "nothing cleared";
  EXPECT_EQ(Pixel(559, 444), 7) << "the table's button untouched";
}

TEST_F(MenusTest, Screenshots) {
  p.UseShippedColours();
  Clicks({{19, 40}});
  Options(false);
  EXPECT_TRUE(p.KeepScreenshot("options_menu.png"));
  EXPECT_TRUE(p.KeepScreenshot("options_menu_detail.png", 210, 120, 240, 240, 3));

  // A second rig, since the first still holds the options menu on its screen and its clock has
  // already run.
  MenuRig q;
  q.UseShippedColours();
  q.machine().MouseReset();
  q.ClickAt(1000 * kMillisecond, 15, 40);
  GameMenu(*q.program);
  EXPECT_TRUE(q.KeepScreenshot("game_menu.png"));
  EXPECT_TRUE(q.KeepScreenshot("game_menu_detail.png", 210, 180, 240, 110, 4));
}

}  // namespace
}  // namespace twofold::testing
