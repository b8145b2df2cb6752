/*
 * Carries moves out on the table and takes them back, keeping column heights, runs, foundation
 * heights and the unplayed part of the deal sequence in step with it. Apply lets the table's own
 * code move the cards and then records the change through the Note methods, while Undo writes the
 * table's slots directly and uses the same Note methods in the opposite sense. Moves must be
 * undone newest first, because Undo finds its cards by the current heights and the current pile
 * top. Key condenses the tracked state into three words for telling states apart.
 */
#include "solver/search_state.h"

#include <algorithm>

#include "table/column_heights.h"
#include "table/move_execution.h"

namespace twofold::solver {

namespace {

// Heights of one suit's foundations from the cards of the suit found elsewhere.
std::array<uint8_t, 2> SuitHeights(const std::array<int, kRanks + 1>& elsewhere) {
  // Each card exists twice, so copies not found elsewhere must be on the foundations. With none of
  // rank 1 elsewhere, one of rank 2 and two of rank 3, the heights become {2, 1}. This relies on
  // the ranks on the foundations having no gaps, since only the last rank found counts.
  std::array<uint8_t, 2> heights{};
  for (int rank = 1; rank <= kRanks; ++rank) {
    const int onFoundations = 2 - elsewhere[rank];
    if (onFoundations >= 1) heights[0] = static_cast<uint8_t>(rank);
    if (onFoundations >= 2) heights[1] = static_cast<uint8_t>(rank);
  }
  return heights;
}

// Bit 10, the top one of a column's eleven-bit name. Below it, six bits hold the standing count or
// the top card, and four the run's length.
constexpr uint16_t kStandingFlag = 0x400;

int TopCode(int suit, int height) {
  return height == 0 ? 0 : CardCode(suit, height);
}

MovePlan PlanFrom(int slot, int target) {
  MovePlan plan;
  plan.selectedSlot = slot;
  plan.movingSlot = slot;
  plan.targetSlot = target;
  return plan;
}

}  // namespace

SearchState::SearchState(const Position& start) : table_(TableFromPosition(start)) {
  std::array<std::array<int, kRanks + 1>, kSuits> elsewhere{};
  for (int column = 0; column < kColumns; ++column) {
    const auto& cards = start.columns[column];
    // The start height and the start card are stored before NoteAdded runs, because it compares
    // against them to count the standing cards.
    startHeight_[column] = static_cast<uint8_t>(cards.size());
    for (size_t row = 0; row < cards.size(); ++row) {
      start_[column][row] = cards[row];
      ++elsewhere[SuitIndex(cards[row])][RankOf(cards[row])];
      NoteAdded(column, cards[row]);
    }
  }
  sequenceLength_ = static_cast<int>(start.dealSequence.size());
  for (int i = 0; i < sequenceLength_; ++i) {
    sequence_[i] = start.dealSequence[i];
    ++elsewhere[SuitIndex(sequence_[i])][RankOf(sequence_[i])];
  }
  dealtLimit_ = start.dealtCount;
  // Pile entries count from 1 and places in the sequence from 0: with three cards dealt, entries 1
  // to 3 map to places 0 to 2.
  for (int entry = 1; entry <= dealtLimit_; ++entry) dealtIndex_[entry] = entry - 1;
  remaining_ = LowBits(sequenceLength_);
  for (int suit = 0; suit < kSuits; ++suit) {
    foundations_[suit] = SuitHeights(elsewhere[suit]);
    cardsOnFoundations_ += foundations_[suit][0] + foundations_[suit][1];
  }
}

bool SearchState::FitsFoundation(int card) const {
  const RuleTables& rules = Rules();
  const int suit = SuitIndex(card);
  return rules.foundationTakes[card][TopCode(suit, foundations_[suit][1])] ||
         rules.foundationTakes[card][TopCode(suit, foundations_[suit][0])];
}

int SearchState::FoundationFor(int card) const {
  // Zero marks an empty foundation, so an Ace looks for 0 and any other card for the code one
  // lower, its own suit's previous rank.
  const int below = RankOf(card) == 1 ? 0 : card - 1;
  for (int slot = kFirstFoundation; slot <= kLastFoundation; ++slot) {
    if (table_.Board[slot] == below) return slot;
  }
  return kFirstFoundation;  // a card the foundations do not take is never played there
}

// The card above is read from the table, so the table must already hold it; the new row itself
// comes from the tracked height.
void SearchState::NoteAdded(int column, int card) {
  const RuleTables& rules = Rules();
  Column& c = columns_[column];
  const int row = c.height;
  if (row == 0) {
    --emptyColumns_;
    c.runLength[0] = 1;
  } else {
    const int above = Card(column, row - 1);
    c.runLength[row] = rules.runLink[above][card] ? c.runLength[row - 1] + 1 : 1;
    if (!rules.winLink[above][card]) ++winBreaks_;
  }
  // The count grows only when every card above still stands. A card that returns to its starting
  // place by any route is counted again, so equal columns get equal names.
  if (c.standing == row && row < startHeight_[column] && start_[column][row] == card) {
    ++c.standing;
  }
  ++c.height;
}

void SearchState::NoteRemoved(int column, const int* cards, int count) {
  Column& c = columns_[column];
  // Works from the last card upwards. Taking two cards from a column of five, row 4 is compared
  // with the other removed card and row 3 with row 2 on the table. Run lengths past the new height
  // stay behind and are overwritten by the next NoteAdded.
  for (int i = count - 1; i >= 0; --i) {
    const int row = --c.height;
    // The card above is one of those gone too, or still on the table.
    const int above = i > 0 ? cards[i - 1] : row > 0 ? Card(column, row - 1) : 0;
    if (row == 0) {
      ++emptyColumns_;
    } else if (!Rules().winLink[above][cards[i]]) {
      --winBreaks_;
    }
    if (c.standing > row) c.standing = static_cast<uint8_t>(row);
  }
}

// A card of rank r goes onto the foundation built to r - 1: the lower one when both
// are, so that the higher stays the higher.
void SearchState::NoteToFoundation(int card) {
  auto& heights = foundations_[SuitIndex(card)];
  const int rank = RankOf(card);
  // From {5, 3} a 4 gives {5, 4}; from {3, 3} it gives {4, 3}, since raising the second entry
  // would put it above the first.
  if (heights[1] + 1 == rank && heights[1] < heights[0]) {
    heights[1] = static_cast<uint8_t>(rank);
  } else {
    heights[0] = static_cast<uint8_t>(rank);
  }
  ++cardsOnFoundations_;
}

void SearchState::NoteFromFoundation(int card) {
  auto& heights = foundations_[SuitIndex(card)];
  const int rank = RankOf(card);
  // Testing the lower height first keeps the order: {5, 5} without a 5 becomes {5, 4}.
  if (heights[1] == rank) {
    heights[1] = static_cast<uint8_t>(rank - 1);
  } else {
    heights[0] = static_cast<uint8_t>(rank - 1);
  }
  --cardsOnFoundations_;
}

void SearchState::Deal(int deals) {
  for (int i = 0; i < deals; ++i) {
    DealFromStock(table_);
    // The new card's place is the limit before it goes up. Its bit in remaining_ does not change,
    // as dealing a card does not play it.
    dealtIndex_[table_.DealtTopIndex] = static_cast<uint8_t>(dealtLimit_);
    ++dealtLimit_;
  }
}

// Puts the dealt cards back into the stock, which still holds them where they were.
void SearchState::UndoDeals(int deals) {
  // The cards being returned must be on top of the pile, so a card played after the deals has to
  // be put back first.
  for (int i = 0; i < deals; ++i) {
    table_.DealtPile[table_.DealtTopIndex] = 0;
    dealtIndex_[table_.DealtTopIndex] = 0;
    --table_.DealtTopIndex;
    table_.Board[kDealtSlot] = table_.DealtPile[table_.DealtTopIndex];
    --table_.NextStockIndex;
    --dealtLimit_;
  }
}

void SearchState::PlayFromColumn(int column, int count, int target) {
  const int height = columns_[column].height;
  std::array<int, kRows> cards{};
  // Copied before the move, because NoteRemoved needs the cards after they have left their slots.
  for (int i = 0; i < count; ++i) cards[i] = Card(column, height - count + i);
  ExecuteMovePlan(table_, PlanFrom(Place(column, height - count), target));
  NoteRemoved(column, cards.data(), count);
  if (IsTableau(target)) {
    for (int i = 0; i < count; ++i) NoteAdded(SlotColumn(target) - 1, cards[i]);
  } else {
    NoteToFoundation(cards[0]);
  }
}

void SearchState::PlayFromDealtPile(int target) {
  const int card = table_.Board[kDealtSlot];
  // The bit and the entry are cleared while DealtTopIndex still points at the card about to be
  // played.
  remaining_ &= ~(uint64_t{1} << dealtIndex_[table_.DealtTopIndex]);
  dealtIndex_[table_.DealtTopIndex] = 0;
  ExecuteMovePlan(table_, PlanFrom(kDealtSlot, target));
  if (IsTableau(target)) {
    NoteAdded(SlotColumn(target) - 1, card);
  } else {
    NoteToFoundation(card);
  }
}

void SearchState::PutBackOnDealtPile(int index) {
  ++table_.DealtTopIndex;
  table_.DealtPile[table_.DealtTopIndex] = sequence_[index];
  table_.Board[kDealtSlot] = sequence_[index];
  dealtIndex_[table_.DealtTopIndex] = static_cast<uint8_t>(index);
  remaining_ |= uint64_t{1} << index;
}

// Takes a card back off the foundations, where the last move put it.
void SearchState::TakeBackFromFoundation(int card) {
  for (int slot = kFirstFoundation; slot <= kLastFoundation; ++slot) {
    // When two foundations show this card the first one found is lowered; the suit's two heights
    // come out the same either way.
    if (table_.Board[slot] != card) continue;
    table_.Board[slot] = RankOf(card) == 1 ? 0 : card - 1;
    break;
  }
  NoteFromFoundation(card);
}

// The last count cards of from back to the end of to, where they came from.
void SearchState::MoveBack(int from, int to, int count) {
  const int height = columns_[from].height;
  std::array<int, kRows> cards{};
  for (int i = 0; i < count; ++i) {
    const int slot = Place(from, height - count + i);
    cards[i] = table_.Board[slot];
    table_.Board[slot] = 0;
  }
  NoteRemoved(from, cards.data(), count);
  for (int i = 0; i < count; ++i) {
    // NoteAdded raises the height, so each pass writes one row further down, and the slot is
    // filled before the next card looks above itself.
    table_.Board[Place(to, columns_[to].height)] = cards[i];
    NoteAdded(to, cards[i]);
  }
}

// Legality is not checked here. For the dealt kinds move.from is a place in the deal sequence, for
// the column kinds a column.
void SearchState::Apply(const Move& move) {
  switch (move.kind) {
    case MoveKind::Deal:
      Deal(1);
      break;
    case MoveKind::DealtToFoundation:
      // The deals come first, so that the card at move.from is the pile's top when it is played.
      Deal(move.deals);
      PlayFromDealtPile(FoundationFor(sequence_[move.from]));
      break;
    case MoveKind::DealtToColumn:
      Deal(move.deals);
      PlayFromDealtPile(Place(move.to, columns_[move.to].height));
      break;
    case MoveKind::ColumnToFoundation:
      PlayFromColumn(move.from, 1, FoundationFor(Bottom(move.from)));
      break;
    case MoveKind::ColumnToColumn:
      PlayFromColumn(move.from, move.count, Place(move.to, columns_[move.to].height));
      break;
  }
}

void SearchState::Undo(const Move& move) {
  switch (move.kind) {
    case MoveKind::Deal:
      UndoDeals(1);
      break;
    case MoveKind::DealtToFoundation:
      TakeBackFromFoundation(sequence_[move.from]);
      PutBackOnDealtPile(move.from);
      UndoDeals(move.deals);
      break;
    case MoveKind::DealtToColumn: {
      const int card = sequence_[move.from];
      // The slot is found from the height before NoteRemoved lowers it.
      table_.Board[Place(move.to, columns_[move.to].height - 1)] = 0;
      NoteRemoved(move.to, &card, 1);
      PutBackOnDealtPile(move.from);
      UndoDeals(move.deals);
      break;
    }
    case MoveKind::ColumnToFoundation:
      // The card comes from the move itself, since the column no longer holds it.
      TakeBackFromFoundation(move.card);
      table_.Board[Place(move.from, columns_[move.from].height)] = move.card;
      NoteAdded(move.from, move.card);
      break;
    case MoveKind::ColumnToColumn:
      MoveBack(move.to, move.from, move.count);
      break;
  }
}

Position SearchState::ToPosition() const {
  Position position;
  for (int column = 0; column < kColumns; ++column) {
    for (int row = 0; row < columns_[column].height; ++row) {
      position.columns[column].push_back(static_cast<uint8_t>(Card(column, row)));
    }
  }
  for (int f = 0; f < static_cast<int>(position.foundationTops.size()); ++f) {
    position.foundationTops[f] = static_cast<uint8_t>(table_.Board[kFirstFoundation + f]);
  }
  // Played cards are left out, so places are renumbered: with five dealt and places 1 and 3
  // played, places 0, 2 and 4 become 0, 1 and 2 and dealtCount is 3.
  for (int index = 0; index < dealtLimit_; ++index) {
    if ((remaining_ >> index & 1) != 0) position.dealSequence.push_back(sequence_[index]);
  }
  position.dealtCount = static_cast<int>(position.dealSequence.size());
  for (int index = dealtLimit_; index < sequenceLength_; ++index) {
    position.dealSequence.push_back(sequence_[index]);
  }
  return position;
}

// Eleven bits: a flag, then how many first cards stand and the run's length below
// them; or, for a column whose first cards have gone, its top card and length.
uint16_t SearchState::ColumnName(int column) const {
  const Column& c = columns_[column];
  const int runLength = c.height - c.standing;
  // Six standing cards with a run of three below give 0x400 | 6 << 4 | 3 = 0x463.
  if (c.standing > 0) return static_cast<uint16_t>(kStandingFlag | (c.standing << 4) | runLength);
  if (c.height == 0) return 0;
  return static_cast<uint16_t>((Card(column, 0) << 4) | runLength);
}

StateKey SearchState::Key() const {
  std::array<uint16_t, kColumns> names{};
  std::array<uint16_t, kColumns> loose{};
  int looseCount = 0;
  for (int column = 0; column < kColumns; ++column) {
    names[column] = ColumnName(column);
    if ((names[column] & kStandingFlag) == 0) loose[looseCount++] = names[column];
  }
  // Only the loose names are sorted, then handed out again to the loose columns from left to
  // right. Loose names 0x53, 0 and 0x21 become 0, 0x21 and 0x53, while standing columns keep their
  // places, because their names mean something only there.
  std::sort(loose.begin(), loose.begin() + looseCount);
  int next = 0;
  for (int column = 0; column < kColumns; ++column) {
    if ((names[column] & kStandingFlag) == 0) names[column] = loose[next++];
  }
  StateKey key;
  key.words[0] = remaining_;
  // Seven bits for the count of dealt cards and five names of eleven bits fill 62 bits of this
  // word.
  uint64_t low = static_cast<uint64_t>(dealtLimit_);
  for (int column = 0; column < 5; ++column) low |= uint64_t{names[column]} << (7 + 11 * column);
  // The present bit keeps words[2] from being zero, which StateKey::empty takes as a free slot.
  uint64_t high = kKeyPresentBit;
  for (int column = 5; column < kColumns; ++column) {
    high |= uint64_t{names[column]} << (11 * (column - 5));
  }
  key.words[1] = low;
  key.words[2] = high;
  return key;
}

}  // namespace twofold::solver
