// The help viewer: pages and line scrolling through "readme.cnv", the buttons each
// position allows, the empty and the missing file, and the settings loaded again when
// it is left.
#include "menus/help_viewer.h"

#include <gtest/gtest.h>

#include <charconv>
#include <string>

#include "menus/settings_file.h"
#include "tests/support/settled_clicks.h"
#include "tests/support/shipped_files.h"

namespace twofold::testing {
namespace {

// The row of the viewer's five buttons, followed by a column inside each one, from left to right.
constexpr int kButtonRow = 28;
constexpr int kDown = 20;
constexpr int kPageForward = 30;
constexpr int kGame = 40;
constexpr int kPageBack = 50;
constexpr int kUp = 60;
constexpr const char* kStoredSettings =
    "0,28,12\r\n0,0,40\r\n63,52,0\r\n63,60,30\r\n8\r\n1\r\n1\r\n";

// Record n of the test files: its number, then blanks to 80 characters.
std::string Record(int n) {
  // to_chars writes no closing zero, so the digits are appended up to the end pointer it returns.
  // Record(7) is "record 7" followed by 72 blanks.
  std::string text = "record ";
  char digits[8] = {};
  text.append(digits, std::to_chars(digits, digits + sizeof digits, n).ptr);
  text.resize(80, ' ');
  return text;
}

// Records follow each other without line ends, so record n starts at byte 80 * (n - 1).
std::string Records(int count) {
  std::string file;
  for (int n = 1; n <= count; ++n) file += Record(n);
  return file;
}

const std::string kEmptyRow(80, ' ');

class HelpViewerTest : public ::testing::Test {
 protected:
  // The viewer loads the settings again when it is left, so the stored file matters at the end of
  // a test as well as here.
  HelpViewerTest() {
    p.host.files["zarn.dat"] = kStoredSettings;
    LoadSettings(program);
  }

  int Run() {
    return p.Run([&] { HelpViewer(program); });
  }
  void ClickButton(int column, std::function<void()> before = {}) {
    p.Click(kButtonRow, column, std::move(before));
  }
  // A press on a scroll button let go before the viewer reads the mouse again.
  void TapButton(int column, std::function<void()> before = {}) {
    // One millisecond gives a single step. A longer press goes on scrolling, as the test that
    // holds "down" shows.
    p.Hold(kButtonRow, column, 1 * kMs, std::move(before));
  }

  std::string Row(int row) const { return p.TextAt(row, 1, 80); }
  // Rows 2 to 26 show records first, first + 1, ... up to last; the rest are empty.
  void ExpectRecords(int first, int last) const {
    // Record n stands on row n - first + 2. With records 51 to 60, rows 2 to 11 are filled and
    // rows 12 to 26 must be blank.
    for (int row = 2; row <= 26; ++row) {
      const int n = first + row - 2;
      EXPECT_EQ(Row(row), n <= last ? Record(n) : kEmptyRow) << "row " << row;
    }
  }
  std::string PageNumber() const { return p.TextAt(1, 72, 9); }
  // Which page buttons show, from their labels: down, page, game, page, up.
  std::string Buttons() const {
    // Gives one character for each button, x for shown and - for hidden. "xxx--" is the top of the
    // text, "--xxx" its end and "xxxxx" anywhere between.
    std::string shown;
    for (const int column : {19, 29, 39, 49, 59}) {
      shown += p.TextAt(kButtonRow, column, 4) == "    " ? '-' : 'x';
    }
    return shown;
  }

  SettledProgram p;
  Program& program = *p.program;
  HelpViewerState& help = program.menus.help;
};

// NextRecord is the record after the last one shown: 26 after the first page and 61 at the end.
// The page numbers checked in these tests equal the top record divided by 25, rounded down, plus
// 1: record 1 gives page 1, record 25 page 2 and record 51 page 3.
TEST_F(HelpViewerTest, SixtyRecordsPageForwardToTheEndAndBack) {
  p.host.files["readme.cnv"] = Records(60);
  ClickButton(kPageForward, [&] {
    ExpectRecords(1, 25);
    EXPECT_EQ(PageNumber(), "Page  1  ");
    EXPECT_EQ(Buttons(), "xxx--");
    EXPECT_EQ(p.Pixel(400, 440), 0);  // where "page" back would stand
    // While it is open the viewer uses colours of its own. The player's are checked again after
    // the run.
    EXPECT_EQ(p.Register(0), (Rgb6{10, 20, 30}));
    EXPECT_EQ(p.Register(2), (Rgb6{14, 24, 34}));
    EXPECT_EQ(p.Register(4), (Rgb6{40, 40, 40}));
    EXPECT_EQ(p.Register(5), (Rgb6{60, 60, 60}));
  });
  ClickButton(kPageForward, [&] {
    ExpectRecords(26, 50);
    EXPECT_EQ(PageNumber(), "Page  2  ");
    EXPECT_EQ(Buttons(), "xxxxx");
  });
  ClickButton(kPageForward, [&] {
    ExpectRecords(51, 60);
    EXPECT_EQ(PageNumber(), "Page  3  ");
    EXPECT_EQ(Buttons(), "--xxx");
    EXPECT_EQ(p.Pixel(140, 440), 0);
    EXPECT_TRUE(help.AtEnd);
    EXPECT_EQ(help.NextRecord, 61);
  });
  // The button is hidden at the end, so this click must leave the position alone. The check on the
  // next click proves it.
  ClickButton(kDown);  // nothing below the end
  ClickButton(kPageBack, [&] {
    EXPECT_EQ(help.NextRecord, 61);
    ExpectRecords(51, 60);
  });
  ClickButton(kGame, [&] {
    // 61 - 11 - 25: record 25 at the top reads as page 2.
    ExpectRecords(25, 49);
    EXPECT_EQ(PageNumber(), "Page  2  ");
    EXPECT_EQ(Buttons(), "xxxxx");
  });
  EXPECT_EQ(Run(), -1);
  EXPECT_FALSE(p.host.ranOut());
  EXPECT_EQ(p.Beeps(), 0);
  // The player's palette is back; the screen is left for the caller to clear.
  EXPECT_EQ(p.Register(0), (Rgb6{0, 28, 12}));
  EXPECT_EQ(p.Register(5), (Rgb6{63, 60, 30}));
  EXPECT_EQ(Row(2), Record(25));
}

TEST_F(HelpViewerTest, DownAndUpScrollOneLineWithoutClearingThePage) {
  p.host.files["readme.cnv"] = Records(60);
  TapButton(kDown);
  // Row 27 lies just above the buttons, so this click presses nothing. It only gives a moment to
  // look at the screen between the two taps.
  p.Click(27, kGame, [&] {
    ExpectRecords(2, 26);
    EXPECT_EQ(PageNumber(), "Page  1  ");
    EXPECT_EQ(help.NextRecord, 27);
    EXPECT_EQ(help.ScrollMode, HelpScroll::Lines);
    // Let go, the buttons of the layout are drawn again: all five.
    EXPECT_EQ(Buttons(), "xxxxx");
  });
  // By the next press the scroll mode has gone back from lines to pages.
  TapButton(kUp, [&] { EXPECT_EQ(help.ScrollMode, HelpScroll::Pages); });
  ClickButton(kGame, [&] {
    ExpectRecords(1, 25);
    EXPECT_EQ(PageNumber(), "Page  1  ");
    EXPECT_EQ(Buttons(), "xxx--");
  });
  EXPECT_EQ(Run(), -1);
}

TEST_F(HelpViewerTest, LineScrollingRewritesTheRowsInPlace) {
  // A mark on the page number's row survives a line scroll but not a new page; the
  // corner pixel lies outside what a page clears.
  p.host.files["readme.cnv"] = Records(60);
  // The marks are set just before the tap. The first lies on the page number's row and shows
  // whether that row was cleared; the second lies outside the cleared area and must outlast the
  // new page too.
  TapButton(kDown, [&] {
    program.machine.SetPixel(80, 8, 7);
    program.machine.SetPixel(0, 0, 7);
  });
  ClickButton(kPageForward, [&] { EXPECT_EQ(p.Pixel(80, 8), 7); });
  ClickButton(kGame, [&] {
    EXPECT_EQ(p.Pixel(80, 8), 0);
    EXPECT_EQ(p.Pixel(0, 0), 7);
    ExpectRecords(27, 51);
    EXPECT_EQ(PageNumber(), "Page  2  ");
  });
  EXPECT_EQ(Run(), -1);
}

// Scrolling stops only when a read finds no record. That last step still moves the text up, so the
// top record is 37, not 36: records 37 to 60 fill 24 rows and row 26 stays empty.
TEST_F(HelpViewerTest, HoldingDownScrollsToTheEndAndLettingGoShowsTheButtons) {
  p.host.files["readme.cnv"] = Records(60);
  p.Hold(kButtonRow, kDown, 4000 * kMs);
  ClickButton(kGame, [&] {
    ExpectRecords(37, 60);
    EXPECT_EQ(Row(26), kEmptyRow);
    EXPECT_TRUE(help.AtEnd);
    EXPECT_EQ(help.NextRecord, 61);
    EXPECT_EQ(PageNumber(), "Page  2  ");
    EXPECT_EQ(Buttons(), "--xxx");
  });
  EXPECT_EQ(Run(), -1);
}

// The first page takes exactly all 25 records, so the end is not known until "page" forward tries
// to read record 26. The layout then stays that of the top, with "down" and "page" still drawn but
// no longer answering.
TEST_F(HelpViewerTest, TwentyFiveRecordsLeaveOnlyGameAnsweringAfterPageForward) {
  p.host.files["readme.cnv"] = Records(25);
  ClickButton(kPageForward, [&] { EXPECT_EQ(Buttons(), "xxx--"); });
  ClickButton(kDown, [&] {
    ExpectRecords(1, 25);  // nothing new to show
    EXPECT_TRUE(help.AtEnd);
    EXPECT_EQ(help.NextRecord, 26);
    EXPECT_EQ(help.ButtonLayout, PageButtonLayout::AtTop);
    EXPECT_EQ(Buttons(), "xxx--");
  });
  ClickButton(kPageForward);
  ClickButton(kPageBack);
  ClickButton(kUp);
  ClickButton(kGame, [&] {
    ExpectRecords(1, 25);
    EXPECT_EQ(help.NextRecord, 26);
    EXPECT_EQ(help.ScrollMode, HelpScroll::Pages);
    // None of them was pressed: the raised face still shows inside each.
    EXPECT_EQ(p.Pixel(19 * 8 - 14, kButtonRow * 16 - 17), 2);
    EXPECT_EQ(p.Pixel(29 * 8 - 14, kButtonRow * 16 - 17), 2);
  });
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(p.Beeps(), 0);
}

// The misses are one row above, one row below and in two gaps between the buttons. Unlike the exit
// menu, the viewer stays silent even though the stored settings have the sound on.
TEST_F(HelpViewerTest, ClicksOffTheButtonsDoNothingAndDoNotBeep) {
  p.host.files["readme.cnv"] = Records(60);
  p.Click(27, kPageForward);
  p.Click(29, kPageForward);
  ClickButton(25);
  ClickButton(45);
  ClickButton(kGame, [&] {
    ExpectRecords(1, 25);
    EXPECT_EQ(help.NextRecord, 26);
  });
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(p.Beeps(), 0);
}

TEST_F(HelpViewerTest, AnEmptyOrMissingFileShowsNoTextAndOnlyGameAnswers) {
  struct Case {
    const char* name;
    bool present;
    bool readOnly;
  };
  // A missing file is created empty and then treated like an empty one. If it cannot be created,
  // the viewer still opens, reports no problem and leaves no file behind.
  for (const Case c : {Case{"empty", true, false}, Case{"missing", false, false},
                       Case{"not creatable", false, true}}) {
    // A new program for each case, so that no position or file is carried over from the one
    // before.
    SettledProgram q;
    q.host.files["zarn.dat"] = kStoredSettings;
    if (c.present) q.host.files["readme.cnv"] = "";
    q.host.readOnly = c.readOnly;
    q.Click(kButtonRow, kDown);
    q.Click(kButtonRow, kPageForward);
    q.Click(kButtonRow, kGame, [&] {
      for (int row = 1; row <= 27; ++row) EXPECT_EQ(q.TextAt(row, 1, 80), kEmptyRow) << c.name;
      EXPECT_EQ(q.program->menus.help.ButtonLayout, PageButtonLayout::AtTop) << c.name;
      q.KeepScreenshot("help_viewer_empty.png");
    });
    EXPECT_EQ(q.Run([&] { HelpViewer(*q.program); }), -1) << c.name;
    EXPECT_FALSE(q.host.ranOut()) << c.name;
    EXPECT_TRUE(q.host.problems.empty()) << c.name;
    EXPECT_EQ(q.host.files.count("readme.cnv"), c.readOnly ? 0u : 1u) << c.name;
    if (!c.readOnly) {
      EXPECT_EQ(q.host.files["readme.cnv"], "") << c.name;
    }
  }
}

TEST_F(HelpViewerTest, AShortLastRecordIsShownFilledWithEmptyCells) {
  // The file is 164 bytes long, two full records and four bytes more. The end is met while the
  // first page is being filled, so the buttons are those of the end although record 1 is at the
  // top.
  p.host.files["readme.cnv"] = Records(2) + "tail";
  ClickButton(kGame, [&] {
    EXPECT_EQ(Row(2), Record(1));
    EXPECT_EQ(Row(3), Record(2));
    EXPECT_EQ(Row(4), "tail" + std::string(76, ' '));
    EXPECT_EQ(Buttons(), "--xxx");
  });
  EXPECT_EQ(Run(), -1);
}

// Every setting changed here is replaced by the stored one except the sensitivity, which stays 30
// although the file says 8.
TEST_F(HelpViewerTest, GameLoadsTheSettingsAgainButKeepsTheSensitivity) {
  p.host.files["readme.cnv"] = Records(3);
  Settings& s = program.settings;
  s.soundOn = 0;
  s.helpsOn = 0;
  s.background = {1, 2, 3};
  s.mouseSensitivity = 30;
  ClickButton(kGame);
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(s.soundOn, 1);
  EXPECT_EQ(s.helpsOn, 1);
  EXPECT_EQ(s.background, (RgbTriple{0, 28, 12}));
  EXPECT_EQ(s.mouseSensitivity, 30);
  EXPECT_EQ(p.Register(0), (Rgb6{0, 28, 12}));
  // Colour 2 follows the background with 4 added to each part: 0, 28, 12 gives 4, 32, 16.
  EXPECT_EQ(p.Register(2), (Rgb6{4, 32, 16}));
}

TEST_F(HelpViewerTest, ASettingsFileGoneMissingKeepsTheSettingsInMemory) {
  p.host.files["readme.cnv"] = Records(3);
  Settings& s = program.settings;
  s.soundOn = 0;
  s.prompt = {20, 30, 40};
  s.mouseSensitivity = 30;
  // The file is erased while the viewer is open, so the load on leaving finds nothing. The values
  // in memory stay and still reach the palette; colour 4 is the prompt colour less 12 in each
  // part, so 20, 30, 40 gives 8, 18, 28.
  ClickButton(kGame, [&] { p.host.files.erase("zarn.dat"); });
  EXPECT_EQ(Run(), -1);
  EXPECT_TRUE(p.host.problems.empty());
  EXPECT_EQ(s.soundOn, 0);
  EXPECT_EQ(s.mouseSensitivity, 30);
  EXPECT_EQ(p.Register(0), (Rgb6{0, 28, 12}));
  EXPECT_EQ(p.Register(5), (Rgb6{20, 30, 40}));
  EXPECT_EQ(p.Register(4), (Rgb6{8, 18, 28}));
}

TEST_F(HelpViewerTest, TheShippedHelpTextPagesFromItsFirstPage) {
  p.host.files["readme.cnv"] = ReadShippedFile("readme.cnv");
  const size_t records = p.host.files["readme.cnv"].size() / 80;
  // Two pages take 50 records. At least one more is needed for the second page to show all five
  // buttons.
  ASSERT_GT(records, 50u);
  ClickButton(kPageForward, [&] {
    EXPECT_EQ(PageNumber(), "Page  1  ");
    EXPECT_EQ(Buttons(), "xxx--");
    p.KeepScreenshot("help_viewer_page1.png");
  });
  ClickButton(kGame, [&] {
    EXPECT_EQ(PageNumber(), "Page  2  ");
    EXPECT_EQ(Buttons(), "xxxxx");
    p.KeepScreenshot("help_viewer_page2.png");
  });
  EXPECT_EQ(Run(), -1);
}

}  // namespace
}  // namespace twofold::testing
