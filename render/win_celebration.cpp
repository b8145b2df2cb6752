// The celebration of a won game. The opening reads no input; then a loop of notes,
// fireworks, a star trail and a fade to black runs until the player presses a key or
// a button, which counts only once the hold has ended. The clock's digits end the
// notes, the stars and the hold, each on its own.
#include "render/win_celebration.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "input/mouse_services.h"
#include "input/wait_seconds.h"
#include "render/celebration_steps.h"
#include "screen/machine.h"
#include "screen/number_format.h"
#include "screen/sprite_set.h"

namespace twofold {

namespace {

constexpr std::string_view kFanfare = "l60o5dbgddbgddbgddbgdd";
constexpr int kPictureX = 202;
constexpr int kPictureY = 225;
constexpr float kFadeStepSeconds = 0.04f;
constexpr float kQuietPassSeconds = 0.1f;
constexpr int kFullLevel = 63;
constexpr int kYellowBlue = 44;
constexpr int kDimmedRed = 40;
constexpr int kBackgroundRegister = 0;
constexpr int kPassesPerCycle = 500;
constexpr int kTopNoteSweep = 16;

// What the show draws with, and the two settings it follows: the background it starts
// from, and the sound, which plays at 1 and keeps the quiet passes' pause at 0.
struct Celebration {
  Machine& machine;
  const SpriteSet& sprites;
  RgbTriple background;
  int soundOn = 0;
};

struct CelebrationState {
  CelebrationDigits digits;
  bool music = true;
  bool stars = true;
  bool hold = true;
  bool eraseOnce = true;
  int passCounter = 0;
  int noteSweep = 0;
  int noteDirection = 1;
  std::array<TextCell, 3> starTrail{};  // newest first
  int buttons = 0;
  RgbTriple colour;
};

void ShowColour(Celebration& show, const RgbTriple& colour) {
  show.machine.SetDacColour(kBackgroundRegister, colour.red, colour.green, colour.blue);
}

void FadeStep(Celebration& show, const RgbTriple& colour) {
  ShowColour(show, colour);
  WaitSeconds(show.machine, kFadeStepSeconds);
}

// Up to white. A level at the top stays there, and one above it (from a hand-edited
// settings file) is brought down to it, so the brightening always ends.
void Brighten(Celebration& show, RgbTriple& colour) {
  const auto up = [](int level) { return std::min(level + 1, kFullLevel); };
  do {
    colour = {up(colour.red), up(colour.green), up(colour.blue)};
    FadeStep(show, colour);
  } while (!(colour.red == kFullLevel && colour.green == kFullLevel && colour.blue == kFullLevel));
}

void FadeToYellow(Celebration& show, RgbTriple& colour) {
  do {
    colour.blue -= 1;
    FadeStep(show, colour);
  } while (!(colour.red == kFullLevel && colour.green == kFullLevel && colour.blue == kYellowBlue));
}

void DimToOlive(Celebration& show, RgbTriple& colour) {
  do {
    colour = {colour.red - 1, colour.green - 1, colour.blue - 1};
    FadeStep(show, colour);
  } while (colour.red != kDimmedRed);
}

void Opening(Celebration& show, RgbTriple& colour) {
  Machine& m = show.machine;
  if (show.soundOn == 1) m.PlayMusic(kFanfare);
  m.ClearScreen();
  m.PutSprite(kPictureX, kPictureY, show.sprites.Image(SpriteId::Congratulations),
              SpriteAction::Copy);
  colour = show.background;
  Brighten(show, colour);
  FadeToYellow(show, colour);
  DimToOlive(show, colour);
}

void UpdatePhases(Celebration& show, CelebrationState& state) {
  const std::string clock = show.machine.ClockText();
  const char secondsTens = SecondsTensDigit(clock);
  if (secondsTens == state.digits.musicStop) state.music = false;
  if (MinutesUnitsDigit(clock) == state.digits.starStop) state.stars = false;
  if (secondsTens == state.digits.holdEnd) state.hold = false;
}

// An A, a random note that climbs and falls with the sweep over the passes, and a
// D G B D run at a random length.
void PlayPhrase(Celebration& show, CelebrationState& state) {
  Machine& m = show.machine;
  state.passCounter = (state.passCounter + 1) % kPassesPerCycle;
  if (state.passCounter % 2 == 0) {
    if (state.noteSweep == kTopNoteSweep) state.noteDirection = -1;
    if (state.noteSweep == 0) state.noteDirection = 1;
    state.noteSweep += state.noteDirection;
  }
  const int note = FloorToInt(m.RandomFraction() * 12.0) + 1 + 3 * state.noteSweep;
  const int length = FloorToInt(m.RandomFraction() * 14.0) + 50;
  m.PlayMusic(std::string("o4n10") + "l40");
  std::string phrase = "n";
  phrase += NumberText(note);
  phrase += "l";
  phrase += NumberText(length);
  m.PlayMusic(phrase);
  m.PlayMusic("dgbd");
}

int RandomUpTo(Machine& m, int range) {
  return FloorToInt(m.RandomFraction() * static_cast<double>(range)) + 1;
}

struct Fireworks {
  TextCell star;
  int y1 = 0, x1 = 0, y2 = 0, x2 = 0, y3 = 0, x3 = 0;
  int colour = 0;
};

Fireworks DrawFireworks(Machine& m) {
  Fireworks f;
  f.star.row = RandomUpTo(m, 30);
  f.star.column = RandomUpTo(m, 80);
  f.y1 = RandomUpTo(m, 480);
  f.x1 = RandomUpTo(m, 640);
  f.y2 = RandomUpTo(m, 480);
  f.x2 = RandomUpTo(m, 640);
  f.y3 = RandomUpTo(m, 480);
  f.x3 = RandomUpTo(m, 640);
  f.colour = RandomUpTo(m, 15);
  return f;
}

void DrawDots(Machine& m, const Fireworks& f) {
  m.SetTextColour(f.colour);
  m.SetPixel(f.x1, f.y1);
  m.SetPixel(f.x2, f.y2);
  m.SetPixel(f.x3, f.y3 + 300);
  m.SetPixel(f.x2 + 120, f.y2 + 58);
  m.SetPixel(f.x1 + 56, f.y2);
  m.SetPixel(f.x3, f.y3);
  m.SetPixel(f.x3, f.y1);
  m.SetPixel(f.x1, f.y2);
}

void WriteAt(Machine& m, TextCell cell, std::string_view text, bool newLine = false) {
  m.LocateText(cell.row, cell.column);
  m.PrintText(text, newLine);
}

void MoveStarTrail(Machine& m, CelebrationState& state, TextCell star) {
  auto& trail = state.starTrail;
  WriteAt(m, star, "*");
  WriteAt(m, trail[0], "*");
  WriteAt(m, trail[1], "*");
  WriteAt(m, trail[2], " ");
  trail = {star, trail[0], trail[1]};
}

// The one write of the celebration that ends its line, and so may scroll the screen.
void ClearStarTrail(Machine& m, CelebrationState& state) {
  WriteAt(m, state.starTrail[0], " ");
  WriteAt(m, state.starTrail[1], " ");
  WriteAt(m, state.starTrail[2], " ", true);
  state.eraseOnce = false;
}

void CelebrationPass(Celebration& show, CelebrationState& state) {
  Machine& m = show.machine;
  state.buttons = ReadPointer(show.machine).buttons;
  HidePointer(show.machine);
  UpdatePhases(show, state);
  if (!state.music || show.soundOn == 0) WaitSeconds(m, kQuietPassSeconds);
  if (state.music && show.soundOn == 1) PlayPhrase(show, state);
  if (FadeTowardBlack(state.colour)) ShowColour(show, state.colour);
  const Fireworks fireworks = DrawFireworks(m);
  DrawDots(m, fireworks);
  if (state.stars && !InStarGap(fireworks.star)) MoveStarTrail(m, state, fireworks.star);
  if (!state.stars && state.eraseOnce) ClearStarTrail(m, state);
}

bool CelebrationGoesOn(Celebration& show, const CelebrationState& state) {
  // The key is read on every test, so one pressed during the hold is swallowed.
  const bool keyRead = !show.machine.ReadKey().empty();
  return (!keyRead && state.buttons == 0) || state.hold;
}

}  // namespace

void WinCelebration(Machine& machine, const SpriteSet& sprites, const RgbTriple& background,
                    int soundOn) {
  Celebration show{machine, sprites, background, soundOn};
  CelebrationState state;
  Opening(show, state.colour);
  state.digits = CelebrationDigitsFrom(machine.ClockText());
  while (CelebrationGoesOn(show, state)) CelebrationPass(show, state);
}

}  // namespace twofold
