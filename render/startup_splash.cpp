// The title animation: pass after pass of nine sweeps of court pictures over the
// screen, until the player presses a key or a mouse button.
#include "render/startup_splash.h"

#include <array>

#include "engine/program.h"
#include "input/mouse_services.h"
#include "input/wait_seconds.h"
#include "render/splash_sweeps.h"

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

void PutTile(Program& program, SpriteId picture, SplashTile at) {
  program.machine.PutSprite(at.x, at.y, program.sprites.Image(picture), SpriteAction::Copy);
}

void DrawSplashTile(Program& program, SplashTile at) {
  PutTile(program, kTileCycle[static_cast<size_t>(program.TileCounter % 12)], at);
  program.TileCounter += 1;
  WaitSeconds(program.machine, kTilePauseSeconds);
}

SpriteId TriplePicture(const Program& program, const PictureTriple& triple) {
  return triple[static_cast<size_t>(program.TileCounter % 3)];
}

// The poll before every step: true when the splash is to end, before the step draws.
bool PlayerStops(Program& program) {
  const PointerReading pointer = ReadPointer(program);
  const bool keyRead = !program.machine.ReadKey().empty();
  return keyRead || pointer.buttons != 0;
}

// Each sweep returns true when the player ended the splash during it.
bool CornersSweep(Program& program) {
  FirstSweepCursors cursors;
  while (FirstSweepGoesOn(cursors)) {
    if (PlayerStops(program)) return true;
    for (const int cell : cursors.cells) DrawSplashTile(program, FirstSweepTile(cell));
    AdvanceFirstSweep(cursors);
  }
  if (program.TileCounter > kCounterResetAbove) program.TileCounter = 0;
  return false;
}

enum class Across : bool { LeftToRight, RightToLeft };

int ColumnX(Across across, int index) {
  return across == Across::LeftToRight ? kSplashLeft + kSplashPitch * index
                                       : kSplashRight - kSplashPitch * index;
}

// Column by column, each column top to bottom, one picture of the triple per step.
bool ColumnSweep(Program& program, Across across, const PictureTriple& triple) {
  for (int column = 0; column < kSplashColumns; ++column) {
    const int x = ColumnX(across, column);
    for (int row = 0; row < kSplashRows; ++row) {
      if (PlayerStops(program)) return true;
      PutTile(program, TriplePicture(program, triple), {x, kSplashTop + kSplashPitch * row});
      program.TileCounter += 1;
    }
    WaitSeconds(program.machine, kTilePauseSeconds);
  }
  return false;
}

// From the right edge, each step with its mirror from the left edge, both pictures for
// the same counter; the two meet in the middle column.
bool MirroredColumnSweep(Program& program, const PictureTriple& right, const PictureTriple& left) {
  for (int column = 0; column < kSplashColumns; ++column) {
    const int x = ColumnX(Across::RightToLeft, column);
    for (int row = 0; row < kSplashRows; ++row) {
      if (PlayerStops(program)) return true;
      const int y = kSplashTop + kSplashPitch * row;
      PutTile(program, TriplePicture(program, right), {x, y});
      PutTile(program, TriplePicture(program, left), {kMirrorSum - x, y});
      program.TileCounter += 1;
    }
    WaitSeconds(program.machine, kTilePauseSeconds);
  }
  return false;
}

// Row by row, top to bottom and left to right.
bool RowSweepDown(Program& program) {
  for (int row = 0; row < kSplashRows; ++row) {
    for (int column = 0; column < kSplashColumns; ++column) {
      if (PlayerStops(program)) return true;
      DrawSplashTile(program,
                     {ColumnX(Across::LeftToRight, column), kSplashTop + kSplashPitch * row});
    }
  }
  return false;
}

// Row by row from the bottom, right to left, on rows one pixel above the grid's; the
// top row is left as the sweeps before drew it.
bool RowSweepUp(Program& program) {
  const int bottom = kSplashBottom - 1;  // 429
  for (int row = 0; row < kSplashRows - 1; ++row) {
    for (int column = 0; column < kSplashColumns; ++column) {
      if (PlayerStops(program)) return true;
      DrawSplashTile(program, {ColumnX(Across::RightToLeft, column), bottom - kSplashPitch * row});
    }
  }
  return false;
}

bool SplashPass(Program& program) {
  return CornersSweep(program) || ColumnSweep(program, Across::RightToLeft, kTripleA) ||
         ColumnSweep(program, Across::LeftToRight, kTripleB) ||
         MirroredColumnSweep(program, kTripleA, kTripleB) || RowSweepDown(program) ||
         ColumnSweep(program, Across::LeftToRight, kTripleC) ||
         ColumnSweep(program, Across::RightToLeft, kTripleD) ||
         MirroredColumnSweep(program, kTripleD, kTripleC) || RowSweepUp(program);
}

}  // namespace

void StartupSplash(Program& program) {
  program.machine.ClearScreen();
  while (program.machine.ReadKey().empty()) {
    if (SplashPass(program)) return;
  }
}

}  // namespace twofold
