// Drawing a card from its code at a slot or a text cell: the base, the corner index
// and its mirror, then pips or a court picture; erasing it; and highlighting the
// visible strip of a covered card.
#pragma once

#include <array>
#include <string_view>

#include "render/board_geometry.h"

namespace twofold {

class Machine;
struct SpriteSet;

// Offsets from the card origin.
struct CardOffset {
  int dx = 0;
  int dy = 0;
};

struct CardBlock {
  int left = 0;
  int top = 0;
  int right = 0;  // inclusive
  int bottom = 0;
};

inline constexpr int kCardWidth = 43;  // the footprint erasing clears
inline constexpr int kCardHeight = 68;
inline constexpr int kStripWidth = 45;  // the visible top of a covered card
inline constexpr int kStripHeight = 32;
inline constexpr CardOffset kCornerSuitOffset{2, 12};
inline constexpr CardOffset kCornerLabelOffset{2, 0};
inline constexpr CardOffset kTenLabelOffset{1, 0};
inline constexpr CardOffset kCourtOffset{13, 11};
// The corner index that is copied turned by 180 degrees, and where the copy lands.
inline constexpr CardBlock kCornerBlock{4, 3, 11, 25};
inline constexpr CardBlock kMirroredBlock{32, 41, 39, 63};

struct PipPlace {
  int dx = 0;
  int dy = 0;
  bool inverted = false;
};

struct PipRank {
  int count = 0;
  std::array<PipPlace, 10> pips{};
};

// Indexed by pip rank: 1 the Ace, 2-10 the number cards (entry 0 is empty), each in
// drawing order.
inline constexpr std::array<PipRank, 11> kPipLayout{{
    {0, {}},
    {1, {{{17, 24, false}}}},
    {2, {{{17, 7, false}, {17, 41, true}}}},
    {3, {{{17, 24, false}, {17, 7, false}, {17, 41, true}}}},
    {4, {{{10, 7, false}, {23, 7, false}, {10, 41, true}, {23, 41, true}}}},
    {5, {{{17, 24, false}, {10, 7, false}, {23, 7, false}, {10, 41, true}, {23, 41, true}}}},
    {6,
     {{{10, 7, false},
       {23, 7, false},
       {23, 24, false},
       {10, 24, false},
       {10, 41, true},
       {23, 41, true}}}},
    {7,
     {{{17, 16, false},
       {10, 7, false},
       {23, 7, false},
       {23, 24, false},
       {10, 24, false},
       {10, 41, true},
       {23, 41, true}}}},
    {8,
     {{{17, 16, false},
       {17, 32, true},
       {10, 7, false},
       {23, 7, false},
       {23, 24, false},
       {10, 24, false},
       {10, 41, true},
       {23, 41, true}}}},
    {9,
     {{{17, 24, false},
       {10, 7, false},
       {23, 7, false},
       {10, 18, false},
       {23, 18, false},
       {10, 30, true},
       {23, 30, true},
       {10, 41, true},
       {23, 41, true}}}},
    {10,
     {{{17, 13, false},
       {17, 35, true},
       {10, 7, false},
       {23, 7, false},
       {10, 18, false},
       {23, 18, false},
       {10, 30, true},
       {23, 30, true},
       {10, 41, true},
       {23, 41, true}}}},
}};

// A card code of 0 draws nothing and does not pause.
void DrawCard(Machine& machine, const SpriteSet& sprites, int slot, int card, bool highlighted);
void DrawCard(Machine& machine, const SpriteSet& sprites, TextCell cell, int card,
              bool highlighted);
// The corner index, its mirror and the pips or the court picture, over a laid base.
void DrawCardFace(Machine& machine, const SpriteSet& sprites, std::string_view rankLabel,
                  int suitGlyph, PixelPoint origin);
void EraseCard(Machine& machine, int slot);
void EraseCard(Machine& machine, TextCell cell);
// Saves the covered card's visible strip into the sprites' strip buffer and lays the
// highlight frame over it.
void HighlightCoveredCard(Machine& machine, SpriteSet& sprites, int slot);
void HighlightCoveredCard(Machine& machine, SpriteSet& sprites, TextCell cell);
void RestoreCoveredCard(Machine& machine, SpriteSet& sprites, int slot);
void RestoreCoveredCard(Machine& machine, SpriteSet& sprites, TextCell cell);

}  // namespace twofold
