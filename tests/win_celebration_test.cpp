// The win celebration on the unit-test host: the opening fades, the phases that end on
// the clock's digits, the notes, the fireworks and the star trail, and what it leaves
// behind for the options menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/program.h"
#include "engine/win.h"
#include "menus/settings_file.h"
#include "render/celebration_steps.h"
#include "render/win_celebration.h"
#include "screen/music.h"
#include "screen/page_rgb.h"
#include "screen/random_generator.h"
#include "tests/support/card_table.h"
#include "tests/support/golden.h"
#include "tests/support/start_up.h"
#include "tests/support/test_host.h"
#include "tools/png/png_file.h"

namespace twofold::testing {
namespace {

constexpr int64_t kSecond = 1000000;

constexpr int64_t TimeOfDay(int hours, int minutes, int seconds, int hundredths = 0) {
  return ((hours * 60LL + minutes) * 60 + seconds) * kSecond + hundredths * 10000LL;
}

struct HeardTone {
  int64_t timeOfDay = 0;  // when it starts sounding
  int frequencyHz = 0;
  int64_t durationMicroseconds = 0;
};

struct ShownFrame {
  int64_t timeOfDay = 0;
  Rgb6 background;
  std::set<std::pair<int, int>> stars;  // text cells whose last printed character is "*"
  int cursorRow = 0;
  int cursorColumn = 0;
};

// Records what is heard and shown, with the time of day, and clicks for the options
// menu while the program sits in its input wait.
class CelebrationHost : public TestHost {
 public:
  std::function<void()> onPoll;
  std::function<void()> onPresent;
  std::vector<HeardTone> heard;
  std::optional<std::pair<int, int>> clickAt;  // pixel of a click for the input wait
  int clickStage = 0;

  int64_t TimeOfDayNow() const { return timeOfDayAtZero + now; }

  void PollEvents(std::vector<HostEvent>& out) override {
    if (onPoll) onPoll();
    if (clickAt && inputWait && clickStage < 3) {
      if (clickStage == 0) {
        MovePointer(clickAt->first, clickAt->second);
        Button(MouseButton::Left, false);
        Button(MouseButton::Right, false);
      } else {
        Button(MouseButton::Left, clickStage == 1);
      }
      ++clickStage;
    }
    TestHost::PollEvents(out);
  }
  void Present(const Frame& frame) override {
    TestHost::Present(frame);
    if (onPresent) onPresent();
  }
  void QueueTone(int frequencyHz, int64_t duration) override {
    heard.push_back({timeOfDayAtZero + SpeakerIdleAtMicroseconds(), frequencyHz, duration});
    TestHost::QueueTone(frequencyHz, duration);
  }
  // Events that arrive when the clock shows a time of day.
  void KeyAt(int64_t timeOfDay, uint8_t character) {
    PressKey(character);
    Delay(timeOfDay - timeOfDayAtZero);
  }
  void ButtonAt(int64_t timeOfDay, MouseButton button, bool down) {
    Button(button, down);
    Delay(timeOfDay - timeOfDayAtZero);
  }
  void QuitAt(int64_t timeOfDay) {
    Quit();
    Delay(timeOfDay - timeOfDayAtZero);
  }
};

// Where the picture's pixels are found: the share of its drawn pixels that the page
// shows at (202, top).
double PictureShareAt(const Program& program, int top) {
  auto reference = std::make_unique<Page>();
  const std::span<const uint8_t> image = program.sprites.Image(SpriteId::Congratulations);
  EXPECT_TRUE(PutSprite(*reference, 202, top, image, SpriteAction::Copy));
  int drawn = 0;
  int same = 0;
  for (int y = top; y < top + 16; ++y) {
    for (int x = 0; x < kPageWidth; ++x) {
      const int want = GetPixel(*reference, x, y);
      if (want == 0) continue;
      ++drawn;
      same += program.machine.GetPixel(x, y) == want;
    }
  }
  return drawn == 0 ? 0.0 : static_cast<double>(same) / drawn;
}

constexpr RgbTriple kShippedBackground{0, 28, 12};

void Celebrate(Program& program) {
  WinCelebration(program.machine, program.sprites, program.settings.background,
                 program.settings.soundOn);
}

class WinCelebrationTest : public ::testing::Test {
 protected:
  // The celebration starts at this time of day, unless a test moves it before Start.
  WinCelebrationTest() { host.timeOfDayAtZero = TimeOfDay(12, 34, 50, 30); }

  void Start(RgbTriple background, int soundOn) {
    StartLikeTheGame(p, host);
    Machine& m = p.machine;
    p.settings.background = background;
    p.settings.soundOn = soundOn;
    m.SetDacColour(0, background.red, background.green, background.blue);
    m.SetMouseRatio(20, 20);
    // A won table, as the celebration finds it.
    p.table.GameWon = 1;
    host.onPresent = [this] { frames.push_back(Shown()); };
  }

  // Runs the celebration; false when the program ended inside it (a Quit).
  bool Run() {
    try {
      Celebrate(p);
    } catch (const ProgramEnd&) {
      return false;
    }
    if (!endedAt) endedAt = host.TimeOfDayNow();
    return true;
  }

  ShownFrame Shown() const {
    ShownFrame shown;
    shown.timeOfDay = host.TimeOfDayNow();
    shown.background = p.machine.dac().registers[0];
    const TextScreen& text = p.machine.text();
    for (int row = 1; row <= kTextRows; ++row) {
      for (int column = 1; column <= kTextColumns; ++column) {
        const PrintedCell& cell =
            text.cells[static_cast<size_t>((row - 1) * kTextColumns + column - 1)];
        if (cell.printed && cell.code == '*') shown.stars.insert({row, column});
      }
    }
    shown.cursorRow = text.row;
    shown.cursorColumn = text.column;
    return shown;
  }

  // The frames of the loop: from the one that shows its first pass's fade step on.
  std::vector<ShownFrame> LoopFrames() const {
    const Rgb6 firstPass{40, 39, 20};
    auto first = std::find_if(frames.begin(), frames.end(),
                              [&](const ShownFrame& f) { return f.background == firstPass; });
    return {first, frames.end()};
  }

  std::vector<HeardTone> Sounding() const {
    std::vector<HeardTone> sounding;
    for (const HeardTone& tone : host.heard) {
      if (tone.frequencyHz != 0) sounding.push_back(tone);
    }
    return sounding;
  }

  CelebrationHost host;
  std::unique_ptr<Program> owned_ = std::make_unique<Program>(host);
  Program& p = *owned_;
  std::vector<ShownFrame> frames;
  std::optional<int64_t> endedAt;
};

TEST(CelebrationStepsTest, TheTargetDigitsComeFromTheSecondsTensAndTheMinutesUnits) {
  struct Case {
    const char* clock;
    CelebrationDigits digits;  // music stop, star stop, hold end
  };
  for (const Case& c : {Case{"12:34:07", {'2', '6', '1'}}, Case{"12:34:56", {'1', '6', '0'}},
                        Case{"23:58:41", {'0', '0', '5'}}, Case{"00:09:30", {'5', '1', '4'}}}) {
    EXPECT_EQ(CelebrationDigitsFrom(c.clock), c.digits) << c.clock;
  }
}

TEST(CelebrationStepsTest, TheFadeFromOliveReachesBlackAfterFiftyNinePasses) {
  RgbTriple colour{40, 40, 21};
  int passes = 0;
  while (FadeTowardBlack(colour)) {
    ++passes;
    if (passes == 1) {
      EXPECT_EQ(colour, (RgbTriple{40, 39, 20}));
    }
    if (passes == 20) {
      EXPECT_EQ(colour, (RgbTriple{39, 20, 1})) << "red follows below 21";
    }
    ASSERT_LT(passes, 100);
  }
  EXPECT_EQ(passes, 59);
  EXPECT_EQ(colour, (RgbTriple{0, 0, 0}));
}

TEST(CelebrationStepsTest, TheStarGapIsRowFifteenFromColumnTwentySixToFiftyFive) {
  EXPECT_TRUE(InStarGap({15, 40}));
  EXPECT_TRUE(InStarGap({15, 26}));
  EXPECT_TRUE(InStarGap({15, 55}));
  EXPECT_FALSE(InStarGap({15, 25}));
  EXPECT_FALSE(InStarGap({15, 56}));
  EXPECT_FALSE(InStarGap({14, 40}));
  EXPECT_FALSE(InStarGap({16, 40}));
}

// Each opening step is shown for at least its 0.04 s: white first, then yellow in 19
// steps, then olive in 23.
TEST_F(WinCelebrationTest, TheOpeningFadesStepByStepFromTheBackgroundToOlive) {
  struct Case {
    RgbTriple background;
    int brightenSteps;
  };
  for (const Case c : {Case{kShippedBackground, 63}, Case{{63, 63, 63}, 1}, Case{{30, 50, 40}, 33},
                       Case{{70, 10, 63}, 53}}) {
    SCOPED_TRACE(::testing::Message()
                 << c.background.red << "," << c.background.green << "," << c.background.blue);
    CelebrationHost fadeHost;
    fadeHost.timeOfDayAtZero = TimeOfDay(9, 0, 0);
    auto program = std::make_unique<Program>(fadeHost);
    Program& q = *program;
    LoadShippedFiles(fadeHost);
    q.machine.SetGraphicsMode();
    LoadSpriteSet(q.machine, q.sprites);
    q.settings.background = c.background;
    q.settings.soundOn = 0;
    std::vector<ShownFrame> shown;
    fadeHost.onPresent = [&] {
      shown.push_back({fadeHost.TimeOfDayNow(), q.machine.dac().registers[0], {}, 0, 0});
    };
    fadeHost.QuitAt(TimeOfDay(9, 0, 9));
    try {
      Celebrate(q);
    } catch (const ProgramEnd&) {
    }
    const int steps = c.brightenSteps + 19 + 23;
    ASSERT_GT(shown.size(), static_cast<size_t>(steps));
    const Rgb6 white{63, 63, 63};
    for (int i = 0; i < c.brightenSteps - 1; ++i) EXPECT_NE(shown[i].background, white) << i;
    EXPECT_EQ(shown[c.brightenSteps - 1].background, white);
    for (int i = 1; i <= 19; ++i) {
      EXPECT_EQ(shown[c.brightenSteps - 1 + i].background,
                (Rgb6{63, 63, static_cast<uint8_t>(63 - i)}));
    }
    for (int i = 1; i <= 23; ++i) {
      const auto level = [i](int from) { return static_cast<uint8_t>(from - i); };
      EXPECT_EQ(shown[c.brightenSteps + 18 + i].background,
                (Rgb6{level(63), level(63), level(44)}));
    }
    EXPECT_EQ(shown[steps - 1].background, (Rgb6{40, 40, 21}));
    // The loop's fade goes on from there, one level a pass.
    EXPECT_EQ(shown[steps].background, (Rgb6{40, 39, 20}));
    for (int i = 1; i < steps; ++i) {
      EXPECT_GE(shown[i].timeOfDay - shown[i - 1].timeOfDay, 40000) << "step " << i;
    }
    // The picture, on the cleared table.
    EXPECT_GT(PictureShareAt(q, 225), 0.9);
    EXPECT_EQ(q.machine.GetPixel(10, 10), 0);
  }
}

TEST_F(WinCelebrationTest, TheBrighteningStepsFromTheBackgroundOneLevelAtATime) {
  Start({10, 40, 0}, 0);
  host.QuitAt(TimeOfDay(12, 34, 56));
  EXPECT_FALSE(Run());
  ASSERT_GE(frames.size(), 63u);
  EXPECT_EQ(frames[0].background, (Rgb6{11, 41, 1}));
  EXPECT_EQ(frames[22].background, (Rgb6{33, 63, 23})) << "green stays at the top";
  EXPECT_EQ(frames[62].background, (Rgb6{63, 63, 63}));
}

// Started at 12:34:50 the hold ends at 12:35:00 (seconds' tens 0), the notes at
// 12:35:10 (1) and the stars at 12:36:00 (minutes' units 6).
TEST_F(WinCelebrationTest, HoldNotesAndStarsEndOnTheirDigits) {
  Start(kShippedBackground, 1);
  host.KeyAt(TimeOfDay(12, 34, 58, 50), 'k');  // during the hold: swallowed
  host.KeyAt(TimeOfDay(12, 36, 3), 'e');
  host.clickAt = {8 * 39 + 4, 16 * 16 + 8};  // "new game" of the options menu
  ASSERT_TRUE(Run());

  ASSERT_TRUE(endedAt.has_value());
  EXPECT_GE(*endedAt, TimeOfDay(12, 36, 3));
  EXPECT_LE(*endedAt, TimeOfDay(12, 36, 3, 30)) << "ends within a pass of the key";

  // The fanfare, then phrases of six notes: the A of octave 0, the random note, and
  // D G B D of octave 4.
  const std::vector<HeardTone> notes = Sounding();
  const int d5 = NoteFrequencyHz(5, 2), g5 = NoteFrequencyHz(5, 7), b5 = NoteFrequencyHz(5, 11);
  const std::vector<int> fanfare{d5, b5, g5, d5, d5, b5, g5, d5, d5,
                                 b5, g5, d5, d5, b5, g5, d5, d5};
  ASSERT_GT(notes.size(), fanfare.size() + 6);
  for (size_t i = 0; i < fanfare.size(); ++i) EXPECT_EQ(notes[i].frequencyHz, fanfare[i]) << i;
  std::map<int, int> noteNumberOf;
  for (int n = 1; n <= 84; ++n) noteNumberOf[NoteFrequencyHz((n - 1) / 12, (n - 1) % 12)] = n;
  const size_t phraseNotes = notes.size() - fanfare.size();
  ASSERT_EQ(phraseNotes % 6, 0u);
  int sweep = 0;
  int direction = 1;
  for (size_t phrase = 1; phrase <= phraseNotes / 6; ++phrase) {
    SCOPED_TRACE(phrase);
    const size_t at = fanfare.size() + (phrase - 1) * 6;
    EXPECT_EQ(notes[at].frequencyHz, NoteFrequencyHz(0, 9));
    if (phrase % 2 == 0) {
      if (sweep == 16) direction = -1;
      if (sweep == 0) direction = 1;
      sweep += direction;
    }
    const int number = noteNumberOf[notes[at + 1].frequencyHz];
    EXPECT_GE(number, 1 + 3 * sweep);
    EXPECT_LE(number, 12 + 3 * sweep);
    EXPECT_EQ(notes[at + 2].frequencyHz, NoteFrequencyHz(4, 2));
    EXPECT_EQ(notes[at + 3].frequencyHz, NoteFrequencyHz(4, 7));
    EXPECT_EQ(notes[at + 4].frequencyHz, NoteFrequencyHz(4, 11));
    EXPECT_EQ(notes[at + 5].frequencyHz, NoteFrequencyHz(4, 2));
  }
  EXPECT_GT(phraseNotes / 6, 33u) << "the sweep has turned at its top";
  // While the notes play a pass takes no pause: each phrase follows the one before it
  // as soon as the fireworks are drawn.
  for (size_t at = fanfare.size() + 6; at < notes.size(); at += 6) {
    const HeardTone& before = notes[at - 1];
    EXPECT_LT(notes[at].timeOfDay - (before.timeOfDay + before.durationMicroseconds), 20000) << at;
  }
  // The hold's key did not end it; the notes stopped once the clock read 12:35:10.
  EXPECT_GE(notes.back().timeOfDay, TimeOfDay(12, 35, 9, 20));
  EXPECT_LE(notes.back().timeOfDay, TimeOfDay(12, 35, 9, 80));

  // The stars ran until the clock read 12:36:00, and the final clearing took them all.
  const std::vector<ShownFrame> loop = LoopFrames();
  ASSERT_FALSE(loop.empty());
  int64_t lastStar = 0;
  for (const ShownFrame& f : loop) {
    if (!f.stars.empty()) lastStar = f.timeOfDay;
  }
  EXPECT_GE(lastStar, TimeOfDay(12, 35, 59, 30));
  EXPECT_LE(lastStar, TimeOfDay(12, 35, 59, 70));
  // Without notes, a pass takes its 0.1 s pause: two steps of the clock, or three when
  // two steps' readings differ by a hair less than 0.1 in single precision.
  for (size_t i = 1; i < loop.size(); ++i) {
    if (loop[i - 1].timeOfDay < TimeOfDay(12, 35, 10, 50) || loop[i].timeOfDay > *endedAt) continue;
    const int64_t pass = loop[i].timeOfDay - loop[i - 1].timeOfDay;
    EXPECT_GE(pass, 100000) << i;
    EXPECT_LE(pass, 170000) << i;
  }
}

TEST_F(WinCelebrationTest, AButtonHeldThroughTheHoldEndsItAtTheFirstTestAfterIt) {
  Start(kShippedBackground, 1);
  host.ButtonAt(TimeOfDay(12, 34, 58), MouseButton::Left, true);
  host.KeyAt(TimeOfDay(12, 34, 58, 50), 'k');
  host.ButtonAt(TimeOfDay(12, 35, 1), MouseButton::Left, false);  // then the menu's click
  host.clickAt = {8 * 39 + 4, 16 * 16 + 8};
  ASSERT_TRUE(Run());
  ASSERT_TRUE(endedAt.has_value());
  EXPECT_GE(*endedAt, TimeOfDay(12, 34, 59, 50));
  EXPECT_LE(*endedAt, TimeOfDay(12, 35, 0, 0));
  EXPECT_EQ(p.machine.ReadKey(), "") << "the key of the hold was swallowed";
}

TEST_F(WinCelebrationTest, WithTheSoundOffNoNoteSoundsAndEveryPassTakesATenthOfASecond) {
  Start(kShippedBackground, 0);
  host.KeyAt(TimeOfDay(12, 35, 20), 'e');
  host.clickAt = {8 * 39 + 4, 16 * 16 + 8};
  ASSERT_TRUE(Run());
  EXPECT_TRUE(Sounding().empty());
  const std::vector<ShownFrame> loop = LoopFrames();
  ASSERT_GT(loop.size(), 150u);
  for (size_t i = 1; i < loop.size() && loop[i].timeOfDay <= *endedAt; ++i) {
    const int64_t pass = loop[i].timeOfDay - loop[i - 1].timeOfDay;
    EXPECT_GE(pass, 100000) << i;
    EXPECT_LE(pass, 170000) << i;
  }
  // The key after the hold ended it within a pass.
  ASSERT_TRUE(endedAt.has_value());
  EXPECT_GE(*endedAt, TimeOfDay(12, 35, 20));
  EXPECT_LE(*endedAt, TimeOfDay(12, 35, 20, 30));
}

// The random numbers of the loop, drawn in their order from the generator's start (the
// sound is off, so nothing else draws): the star cell first in each pass.
struct PredictedPass {
  TextCell star;
  int y1 = 0, x1 = 0;
  int colour = 0;
};

std::vector<PredictedPass> PredictPasses(int count) {
  RandomGenerator generator;
  const auto draw = [&](int k) {
    return static_cast<int>(NextRandomFraction(generator) * static_cast<double>(k)) + 1;
  };
  std::vector<PredictedPass> passes;
  for (int i = 0; i < count; ++i) {
    PredictedPass pass;
    pass.star.row = draw(30);
    pass.star.column = draw(80);
    pass.y1 = draw(480);
    pass.x1 = draw(640);
    for (int rest = 0; rest < 4; ++rest) draw(480 + 160 * (rest % 2));
    pass.colour = draw(15);
    passes.push_back(pass);
  }
  return passes;
}

// The trail after each pass, newest first.
std::vector<std::array<TextCell, 3>> PredictTrails(const std::vector<PredictedPass>& passes) {
  std::vector<std::array<TextCell, 3>> trails;
  std::array<TextCell, 3> trail{};
  for (const PredictedPass& pass : passes) {
    const bool gap = pass.star.row == 15 && pass.star.column >= 26 && pass.star.column <= 55;
    if (!gap) trail = {pass.star, trail[0], trail[1]};
    trails.push_back(trail);
  }
  return trails;
}

std::set<std::pair<int, int>> CellsOf(const std::array<TextCell, 3>& trail) {
  std::set<std::pair<int, int>> cells;
  for (const TextCell& cell : trail) {
    if (!(cell == TextCell{1, 1})) cells.insert({cell.row, cell.column});
  }
  return cells;
}

TEST_F(WinCelebrationTest, AStarCellInTheGapOfRowFifteenLeavesTheTrailWhereItWas) {
  const std::vector<PredictedPass> passes = PredictPasses(400);
  size_t skipped = 0;
  while (skipped < passes.size() && !InStarGap(passes[skipped].star)) ++skipped;
  ASSERT_LT(skipped, passes.size());
  ASSERT_GT(skipped, 3u);
  const std::vector<std::array<TextCell, 3>> trails = PredictTrails(passes);

  Start(kShippedBackground, 0);
  host.QuitAt(TimeOfDay(12, 35, 30));
  EXPECT_FALSE(Run());
  const std::vector<ShownFrame> loop = LoopFrames();
  ASSERT_GT(loop.size(), skipped + 2);
  // Frame i shows the screen after pass i + 1.
  for (size_t i = 0; i <= skipped + 1; ++i) {
    EXPECT_EQ(loop[i].stars, CellsOf(trails[i])) << "after pass " << i + 1;
  }
  EXPECT_EQ(loop[skipped].stars, loop[skipped - 1].stars) << "the trail did not move";
  const std::pair<int, int> gapCell{passes[skipped].star.row, passes[skipped].star.column};
  for (const ShownFrame& f : loop) EXPECT_EQ(f.stars.count(gapCell), 0u);
}

// The stars end at 12:36:00; the start decides how many passes ran before, and so
// where the trail stands then. Its oldest star's line end moves the cursor to the next
// line, and from row 29 or 30 scrolls rows 1-29 up with the picture.
TEST(WinCelebrationEnd, TheFinalClearingEndsItsLineAndMayScroll) {
  const std::vector<std::array<TextCell, 3>> trails = PredictTrails(PredictPasses(1000));
  struct Case {
    int64_t start;
    bool scrolls;
  };
  // Each later start by one pass (0.11 s) runs one pass fewer before the stars end.
  const int64_t pass = 110000;
  for (const Case c :
       {Case{TimeOfDay(12, 34, 50, 30), false}, Case{TimeOfDay(12, 34, 50, 30) + 19 * pass, true},
        Case{TimeOfDay(12, 34, 50, 30) + 25 * pass, true}}) {
    SCOPED_TRACE(c.start);
    CelebrationHost host;
    host.timeOfDayAtZero = c.start;
    auto program = std::make_unique<Program>(host);
    Program& q = *program;
    LoadShippedFiles(host);
    q.machine.SetGraphicsMode();
    LoadSpriteSet(q.machine, q.sprites);
    q.settings.background = kShippedBackground;
    q.settings.soundOn = 0;
    std::vector<ShownFrame> loop;
    bool looping = false;
    std::optional<double> shareAbove;
    std::optional<double> shareInPlace;
    host.onPresent = [&] {
      const Rgb6 background = q.machine.dac().registers[0];
      if (background == Rgb6{40, 39, 20}) looping = true;
      if (!looping || shareAbove) return;
      ShownFrame shown;
      shown.timeOfDay = host.TimeOfDayNow();
      const TextScreen& text = q.machine.text();
      for (size_t i = 0; i < text.cells.size(); ++i) {
        if (text.cells[i].printed && text.cells[i].code == '*') {
          shown.stars.insert(
              {static_cast<int>(i) / kTextColumns + 1, static_cast<int>(i) % kTextColumns + 1});
        }
      }
      shown.cursorRow = text.row;
      shown.cursorColumn = text.column;
      loop.push_back(shown);
      if (loop.size() > 1 && shown.stars.empty()) {
        shareAbove = PictureShareAt(q, 225 - 16);
        shareInPlace = PictureShareAt(q, 225);
      }
    };
    host.QuitAt(TimeOfDay(12, 36, 1));
    try {
      Celebrate(q);
    } catch (const ProgramEnd&) {
    }
    ASSERT_TRUE(shareAbove.has_value());
    const size_t cleared = loop.size() - 1;  // the frame after the clearing pass
    const TextCell oldest = trails[cleared - 1][2];
    // Where the trail stood decides the case; a change of pace would move it.
    ASSERT_EQ(oldest.row >= 29, c.scrolls) << "oldest star in row " << oldest.row;
    EXPECT_EQ(loop[cleared].cursorColumn, 1);
    EXPECT_EQ(loop[cleared].cursorRow, c.scrolls ? 29 : oldest.row + 1);
    if (c.scrolls) {
      EXPECT_GT(*shareAbove, 0.9) << "the picture moved up a text row";
      EXPECT_LT(*shareInPlace, 0.5);
    } else {
      EXPECT_GT(*shareInPlace, 0.9) << "no star's output scrolled the screen";
      EXPECT_LT(*shareAbove, 0.5);
    }
  }
}

TEST_F(WinCelebrationTest, TheOptionsMenuFollowsWithSixItemsAndTheBackgroundBack) {
  Start(kShippedBackground, 0);
  host.KeyAt(TimeOfDay(12, 35, 2), 'e');
  host.clickAt = {8 * 39 + 4, 16 * 16 + 8};  // row 17: "        new game         "
  EXPECT_EQ(WinSequence(p), TurnEnd::NewGame);
  EXPECT_EQ(p.table.GameOver, 1);
  EXPECT_EQ(p.table.GameStartMode, StartMode::Shuffled) << "a shuffled deal at once";
  EXPECT_EQ(p.machine.dac().registers[0], (Rgb6{0, 28, 12}));
  EXPECT_EQ(p.machine.mouse().horizontalMickeysPer8Pixels, 8) << "the driver was reset";
  EXPECT_EQ(p.machine.mouse().verticalMickeysPer8Pixels, 16);
  const std::string grid = p.machine.TextGridSnapshot();
  const auto row = [&grid](int r) { return grid.substr(static_cast<size_t>(r - 1) * 81, 80); };
  EXPECT_NE(row(9).find("toggle helps"), std::string::npos) << row(9);
  EXPECT_NE(row(11).find("toggle cheesy sound"), std::string::npos) << row(11);
  EXPECT_NE(row(13).find("color menu"), std::string::npos) << row(13);
  EXPECT_NE(row(15).find("view instructions"), std::string::npos) << row(15);
  EXPECT_NE(row(17).find("new game"), std::string::npos) << row(17);
  EXPECT_NE(row(19).find("exit menu"), std::string::npos) << row(19);
  EXPECT_EQ(row(21).find("return to game"), std::string::npos) << row(21);
  EXPECT_TRUE(KeepScreenshot(
      "celebration_options_menu.png",
      RgbImage{kPageWidth, kPageHeight, PageToRgb(p.machine.page(), p.machine.dac())}));
}

// Screenshots for the eye: the white, the yellow and the olive of the opening, the
// notes, the black with the stars, and the end of the stars.
TEST_F(WinCelebrationTest, ScreenshotsAtSeveralMoments) {
  Start(kShippedBackground, 1);
  struct Moment {
    const char* name;
    int64_t timeOfDay;
  };
  const std::vector<Moment> moments{
      {"white", TimeOfDay(12, 34, 54, 30)}, {"yellow", TimeOfDay(12, 34, 55, 40)},
      {"olive", TimeOfDay(12, 34, 56, 70)}, {"notes", TimeOfDay(12, 35, 5)},
      {"black", TimeOfDay(12, 35, 40)},     {"after_stars", TimeOfDay(12, 36, 2)}};
  size_t next = 0;
  bool written = true;
  host.onPresent = [&] {
    if (next >= moments.size() || host.TimeOfDayNow() < moments[next].timeOfDay) return;
    const std::vector<uint8_t> rgb = PageToRgb(p.machine.page(), p.machine.dac());
    const std::string name = std::string("celebration_") + moments[next].name;
    written = written && KeepScreenshot(name + ".png", RgbImage{kPageWidth, kPageHeight, rgb});
    if (next == 3) {
      written =
          written && KeepScreenshot(name + "_picture.png", EnlargedPart(rgb, 190, 215, 260, 40, 4));
    }
    ++next;
  };
  host.QuitAt(TimeOfDay(12, 36, 3));
  EXPECT_FALSE(Run());
  EXPECT_TRUE(written);
  EXPECT_EQ(next, moments.size());
}

// The celebration at a fixed moment of its notes, stars and fireworks.
TEST_F(WinCelebrationTest, MatchesTheGoldenPictureAtAFixedMoment) {
  Start(kShippedBackground, 1);
  std::optional<std::vector<uint8_t>> shot;
  host.onPresent = [this, &shot] {
    if (!shot && host.TimeOfDayNow() >= TimeOfDay(12, 35, 5)) {
      shot = PageToRgb(p.machine.page(), p.machine.dac());
    }
  };
  host.QuitAt(TimeOfDay(12, 35, 6));
  EXPECT_FALSE(Run());
  ASSERT_TRUE(shot.has_value());
  ExpectMatchesGolden("celebration.png", RgbImage{kPageWidth, kPageHeight, *shot});
}

}  // namespace
}  // namespace twofold::testing
