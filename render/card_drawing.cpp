/*
 * Turns a card code into pixels and takes them away again. The slot overloads convert the slot to
 * a text cell and forward, and the cell overloads find the pixel origin and draw. A card is built
 * in layers on the screen itself: an opaque base, the corner index, a copy of that corner read
 * back from the screen, then pips or a court picture. Highlighting a covered card saves its strip
 * first, and restoring puts that strip back, so the two calls belong in pairs on the same place.
 */
#include "render/card_drawing.h"

#include "input/wait_seconds.h"
#include "screen/machine.h"
#include "screen/sprite_set.h"
#include "table/card_label.h"

namespace twofold {

namespace {

constexpr float kCardPauseSeconds = 0.03f;

struct SuitSprites {
  SpriteId upright;
  SpriteId inverted;
  bool red = false;
};

SuitSprites SpritesOfSuit(int suitGlyph) {
  switch (suitGlyph) {
    case kDiamondsGlyph:
      return {SpriteId::Diamond, SpriteId::DiamondInverted, true};
    case kClubsGlyph:
      return {SpriteId::Club, SpriteId::ClubInverted, false};
    case kSpadesGlyph:
      return {SpriteId::Spade, SpriteId::SpadeInverted, false};
    // Hearts, and also a glyph that matches no suit, as in CourtSprite.
    default:
      return {SpriteId::Heart, SpriteId::HeartInverted, true};
  }
}

// The rank as the pip layout counts it: 1 for the Ace, 2-10, 0 for the court cards.
int PipRankOf(std::string_view rankLabel) {
  if (rankLabel == "A") return 1;
  if (rankLabel == "10") return 10;
  if (rankLabel.size() == 1 && rankLabel[0] >= '2' && rankLabel[0] <= '9') {
    return rankLabel[0] - '0';
  }
  return 0;
}

// Rank labels run 2-9, ten, Ace, Jack, Queen, King in both families.
SpriteId LabelSprite(std::string_view rankLabel, bool red) {
  // The offset counts from the family's 2, so a red "7" gives 7 - 2 = 5 and lands five sprites
  // after Red2.
  int offset = 0;
  const int pipRank = PipRankOf(rankLabel);
  if (pipRank >= 2 && pipRank <= 10) {
    offset = pipRank - 2;
  } else if (rankLabel == "A") {
    offset = 9;
  } else if (rankLabel == "J") {
    offset = 10;
  } else if (rankLabel == "Q") {
    offset = 11;
  } else {
    offset = 12;
  }
  const int first = static_cast<int>(red ? SpriteId::Red2 : SpriteId::Black2);
  return static_cast<SpriteId>(first + offset);
}

SpriteId CourtSprite(std::string_view rankLabel, int suitGlyph) {
  const int suitIndex =
      (suitGlyph >= kHeartsGlyph && suitGlyph <= kSpadesGlyph) ? suitGlyph - kHeartsGlyph : 0;
  const int rankIndex = rankLabel == "K" ? 0 : rankLabel == "Q" ? 1 : 2;
  // Three pictures per suit in the order King, Queen, Jack, the reverse of the label sprites. The
  // Queen of the second suit is 3 * 1 + 1 = 4 after HeartKing.
  return static_cast<SpriteId>(static_cast<int>(SpriteId::HeartKing) + 3 * suitIndex + rankIndex);
}

void MirrorCorner(Machine& machine, PixelPoint origin) {
  for (int v = 1; v <= 8; ++v) {
    for (int w = 1; w <= 23; ++w) {
      // Source and target offsets add up to 43 across and 66 down, which gives the half turn: (4,
      // 3) goes to (39, 63) and (11, 25) to (32, 41).
      const int attribute = machine.GetPixel(origin.x + 3 + v, origin.y + 2 + w);
      machine.SetPixel(origin.x + 40 - v, origin.y + 64 - w, attribute);
    }
  }
}

}  // namespace

void DrawCard(Machine& machine, const SpriteSet& sprites, int slot, int card, bool highlighted) {
  DrawCard(machine, sprites, SlotCell(slot), card, highlighted);
}

void DrawCard(Machine& machine, const SpriteSet& sprites, TextCell cell, int card,
              bool highlighted) {
  if (card == 0) return;
  CardLabelState label;
  CardLabel(card, label);
  const PixelPoint origin = CellOrigin(cell);
  const SpriteId base = highlighted ? SpriteId::CardHighlighted : SpriteId::Card;
  // Copy replaces what was there, so the base must come before the face, whose And sprites combine
  // with the pixels already laid.
  machine.PutSprite(origin.x, origin.y, sprites.Image(base), SpriteAction::Copy);
  DrawCardFace(machine, sprites, label.RankLabel, label.SuitGlyph, origin);
  WaitSeconds(machine, kCardPauseSeconds);
}

void DrawCardFace(Machine& machine, const SpriteSet& sprites, std::string_view rankLabel,
                  int suitGlyph, PixelPoint origin) {
  const SuitSprites suit = SpritesOfSuit(suitGlyph);
  const int x = origin.x;
  const int y = origin.y;
  machine.PutSprite(x + kCornerSuitOffset.dx, y + kCornerSuitOffset.dy, sprites.Image(suit.upright),
                    SpriteAction::And);
  const CardOffset labelAt = rankLabel == "10" ? kTenLabelOffset : kCornerLabelOffset;
  machine.PutSprite(x + labelAt.dx, y + labelAt.dy, sprites.Image(LabelSprite(rankLabel, suit.red)),
                    SpriteAction::And);
  // Must follow the suit and label, which it reads from the screen, and precede the pips: those at
  // dx 10 start inside the source block, columns 4-11, and would be copied too.
  MirrorCorner(machine, origin);
  const int pipRank = PipRankOf(rankLabel);
  if (pipRank != 0) {
    // A nonzero rank is 1-10, within the table's eleven entries.
    const PipRank& layout = kPipLayout[pipRank];
    for (int i = 0; i < layout.count; ++i) {
      const PipPlace& pip = layout.pips[i];
      machine.PutSprite(x + pip.dx, y + pip.dy,
                        sprites.Image(pip.inverted ? suit.inverted : suit.upright),
                        SpriteAction::And);
    }
  } else {
    machine.PutSprite(x + kCourtOffset.dx, y + kCourtOffset.dy,
                      sprites.Image(CourtSprite(rankLabel, suitGlyph)), SpriteAction::Copy);
  }
}

void EraseCard(Machine& machine, int slot) {
  EraseCard(machine, SlotCell(slot));
}

void EraseCard(Machine& machine, TextCell cell) {
  const PixelPoint origin = CellOrigin(cell);
  // The corners are inclusive, hence the - 1. Anything else inside the footprint is cleared as
  // well, so a card underneath needs drawing again.
  machine.FillBox(origin.x, origin.y, origin.x + kCardWidth - 1, origin.y + kCardHeight - 1, 0);
}

void HighlightCoveredCard(Machine& machine, SpriteSet& sprites, int slot) {
  HighlightCoveredCard(machine, sprites, SlotCell(slot));
}

void HighlightCoveredCard(Machine& machine, SpriteSet& sprites, TextCell cell) {
  const PixelPoint origin = CellOrigin(cell);
  // Save before the Or below, which cannot be undone from the screen alone. A second highlight
  // before the restore overwrites the saved strip.
  machine.GetSprite(origin.x, origin.y, origin.x + kStripWidth - 1, origin.y + kStripHeight - 1,
                    sprites.StripBuffer());
  machine.PutSprite(origin.x, origin.y, sprites.Image(SpriteId::HalfCardHighlight),
                    SpriteAction::Or);
}

void RestoreCoveredCard(Machine& machine, SpriteSet& sprites, int slot) {
  RestoreCoveredCard(machine, sprites, SlotCell(slot));
}

void RestoreCoveredCard(Machine& machine, SpriteSet& sprites, TextCell cell) {
  const PixelPoint origin = CellOrigin(cell);
  // The buffer does not record where it came from, so the cell must be the one last highlighted.
  // Anything drawn on the strip since then is lost.
  machine.PutSprite(origin.x, origin.y, sprites.StripBuffer(), SpriteAction::Copy);
}

}  // namespace twofold
