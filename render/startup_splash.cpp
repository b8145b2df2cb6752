// The title animation: pass after pass of nine sweeps of court pictures over the
// screen, until the player presses a key or a mouse button.
#include "render/startup_splash.h"

#include <array>

#include "input/mouse_services.h"
#include "input/wait_seconds.h"
#include "render/splash_sweeps.h"
#include "screen/machine.h"
#include "screen/sprite_set.h"

namespace twofold {

namespace {

// The pictures of DrawSplashTile, by TileCounter mod 12.
constexpr std::array<SpriteId, 12> kTileCycle{
    SpriteId::SpadeJack, SpriteId::DiamondQueen, SpriteId::ClubKing,   SpriteId::DiamondJack,
    SpriteId::ClubQueen, SpriteId::HeartKing,    SpriteId::ClubJack,   SpriteId::HeartQueen,
    SpriteId::SpadeKing, SpriteId::HeartJack,    SpriteId::SpadeQueen, SpriteId::DiamondKing,
};

// The picture triples of the column sweeps, each by TileCounter mod 3.
using PictureTriple = std::array<SpriteId, 3>;
constexpr PictureTriple kTripleA{SpriteId::HeartKing, SpriteId::DiamondJack, SpriteId::ClubQueen};
constexpr PictureTriple kTripleB{SpriteId::SpadeJack, SpriteId::DiamondQueen, SpriteId::ClubKing};
constexpr PictureTriple kTripleC{SpriteId::HeartQueen, SpriteId::SpadeKing, SpriteId::ClubJack};
constexpr PictureTriple kTripleD{SpriteId::SpadeQueen, SpriteId::DiamondKing, SpriteId::HeartJack};

constexpr float kTilePauseSeconds = 0.0f;
constexpr int kCounterResetAbove = 20000;
// A column sweep's mirrored tile stands at this minus its partner's x.
constexpr int kMirrorSum = kSplashLeft + kSplashRight;

// What the animation draws with, and the counter that picks its pictures.
struct Splash {
  Machine& machine;
  const SpriteSet& sprites;
  int& tileCounter;
};

void PutTile(Splash& splash, SpriteId picture, SplashTile at) {
  splash.machine.PutSprite(at.x, at.y, splash.sprites.Image(picture), SpriteAction::Copy);
}

void DrawSplashTile(Splash& splash, SplashTile at) {
  PutTile(splash, kTileCycle[static_cast<size_t>(splash.tileCounter % 12)], at);
  splash.tileCounter += 1;
  WaitSeconds(splash.machine, kTilePauseSeconds);
}

SpriteId TriplePicture(const Splash& splash, const PictureTriple& triple) {
  return triple[static_cast<size_t>(splash.tileCounter % 3)];
}

// The poll before every step: true when the splash is to end, before the step draws.
bool PlayerStops(Splash& splash) {
  const PointerReading pointer = ReadPointer(splash.machine);
  const bool keyRead = !splash.machine.ReadKey().empty();
  return keyRead || pointer.buttons != 0;
}

// Each sweep returns true when the player ended the splash during it.
bool CornersSweep(Splash& splash) {
  FirstSweepCursors cursors;
  while (FirstSweepGoesOn(cursors)) {
    if (PlayerStops(splash)) return true;
    for (const int cell : cursors.cells) DrawSplashTile(splash, FirstSweepTile(cell));
    AdvanceFirstSweep(cursors);
  }
  if (splash.tileCounter > kCounterResetAbove) splash.tileCounter = 0;
  return false;
}

enum class Across : bool { LeftToRight, RightToLeft };

int ColumnX(Across across, int index) {
  return across == Across::LeftToRight ? kSplashLeft + kSplashPitch * index
                                       : kSplashRight - kSplashPitch * index;
}

// Column by column, each column top to bottom, one picture of the triple per step.
bool ColumnSweep(Splash& splash, Across across, const PictureTriple& triple) {
  for (int column = 0; column < kSplashColumns; ++column) {
    const int x = ColumnX(across, column);
    for (int row = 0; row < kSplashRows; ++row) {
      if (PlayerStops(splash)) return true;
      PutTile(splash, TriplePicture(splash, triple), {x, kSplashTop + kSplashPitch * row});
      splash.tileCounter += 1;
    }
    WaitSeconds(splash.machine, kTilePauseSeconds);
  }
  return false;
}

// From the right edge, each step with its mirror from the left edge, both pictures for
// the same counter; the two meet in the middle column.
bool MirroredColumnSweep(Splash& splash, const PictureTriple& right, const PictureTriple& left) {
  for (int column = 0; column < kSplashColumns; ++column) {
    const int x = ColumnX(Across::RightToLeft, column);
    for (int row = 0; row < kSplashRows; ++row) {
      if (PlayerStops(splash)) return true;
      const int y = kSplashTop + kSplashPitch * row;
      PutTile(splash, TriplePicture(splash, right), {x, y});
      PutTile(splash, TriplePicture(splash, left), {kMirrorSum - x, y});
      splash.tileCounter += 1;
    }
    WaitSeconds(splash.machine, kTilePauseSeconds);
  }
  return false;
}

// Row by row, top to bottom and left to right.
bool RowSweepDown(Splash& splash) {
  for (int row = 0; row < kSplashRows; ++row) {
    for (int column = 0; column < kSplashColumns; ++column) {
      if (PlayerStops(splash)) return true;
      DrawSplashTile(splash,
                     {ColumnX(Across::LeftToRight, column), kSplashTop + kSplashPitch * row});
    }
  }
  return false;
}

// Row by row from the bottom, right to left, on rows one pixel above the grid's; the
// top row is left as the sweeps before drew it.
bool RowSweepUp(Splash& splash) {
  const int bottom = kSplashBottom - 1;  // 429
  for (int row = 0; row < kSplashRows - 1; ++row) {
    for (int column = 0; column < kSplashColumns; ++column) {
      if (PlayerStops(splash)) return true;
      DrawSplashTile(splash, {ColumnX(Across::RightToLeft, column), bottom - kSplashPitch * row});
    }
  }
  return false;
}

bool SplashPass(Splash& splash) {
  return CornersSweep(splash) || ColumnSweep(splash, Across::RightToLeft, kTripleA) ||
         ColumnSweep(splash, Across::LeftToRight, kTripleB) ||
         MirroredColumnSweep(splash, kTripleA, kTripleB) || RowSweepDown(splash) ||
         ColumnSweep(splash, Across::LeftToRight, kTripleC) ||
         ColumnSweep(splash, Across::RightToLeft, kTripleD) ||
         MirroredColumnSweep(splash, kTripleD, kTripleC) || RowSweepUp(splash);
}

}  // namespace

void StartupSplash(Machine& machine, const SpriteSet& sprites, int& tileCounter) {
  Splash splash{machine, sprites, tileCounter};
  machine.ClearScreen();
  while (machine.ReadKey().empty()) {
    if (SplashPass(splash)) return;
  }
}

}  // namespace twofold
