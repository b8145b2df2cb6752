/*
 * Holds one card state that a search changes in place: a Position is unpacked once, moves are
 * applied and undone, and the result can be named by a key or turned back into a Position. Column
 * changes go through Push and Pop, which keep the run lengths, empty columns, win breaks and
 * standing first cards in step. Undo reverses a single move from what that move stores, so moves
 * must be undone in the reverse of the order they were applied.
 */
#include "solver/search_state.h"

#include <algorithm>

namespace twofold::solver {

namespace {

// Heights of one suit's foundations from the cards of the suit found elsewhere.
std::array<uint8_t, 2> SuitHeights(const std::array<int, kRanks + 1>& elsewhere) {
  std::array<uint8_t, 2> heights{};
  for (int rank = 1; rank <= kRanks; ++rank) {
    // Each card has two copies, so those not found elsewhere are on the foundations. Ranks rise,
    // so the last write leaves the greatest height. With no card of ranks 1 to 3 elsewhere, one
    // each of 4 and 5, and both of every higher rank, the heights are 5 and 3.
    const int onFoundations = 2 - elsewhere[rank];
    if (onFoundations >= 1) heights[0] = static_cast<uint8_t>(rank);
    if (onFoundations >= 2) heights[1] = static_cast<uint8_t>(rank);
  }
  return heights;
}

constexpr uint16_t kStandingFlag = 0x400;

int TopCode(int suit, int height) {
  // An empty foundation has no top card and is looked up in the rule tables as code 0.
  return height == 0 ? 0 : CardCode(suit, height);
}

}  // namespace

SearchState::SearchState(const Position& start) {
  std::array<std::array<int, kRanks + 1>, kSuits> elsewhere{};
  for (int column = 0; column < kColumns; ++column) {
    const auto& cards = start.columns[column];
    startHeight_[column] = static_cast<uint8_t>(cards.size());
    for (size_t row = 0; row < cards.size(); ++row) {
      // Push compares against start_ and startHeight_, so both must be filled before it runs, or
      // no card would count as standing.
      start_[column][row] = cards[row];
      ++elsewhere[SuitIndex(cards[row])][RankOf(cards[row])];
      Push(column, cards[row]);
    }
  }
  sequenceLength_ = static_cast<int>(start.dealSequence.size());
  for (int i = 0; i < sequenceLength_; ++i) {
    sequence_[i] = start.dealSequence[i];
    ++elsewhere[SuitIndex(sequence_[i])][RankOf(sequence_[i])];
  }
  dealtLimit_ = start.dealtCount;
  remaining_ = LowBits(sequenceLength_);
  for (int suit = 0; suit < kSuits; ++suit) {
    // The heights come from the cards counted above; the position's foundationTops are not read.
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

void SearchState::Push(int column, int card) {
  const RuleTables& rules = Rules();
  Column& c = columns_[column];
  const int row = c.height;
  if (row == 0) {
    --emptyColumns_;
    c.runLength[0] = 1;
  } else {
    const int above = c.cards[row - 1];
    c.runLength[row] = rules.runLink[above][card] ? c.runLength[row - 1] + 1 : 1;
    if (!rules.winLink[above][card]) ++winBreaks_;
  }
  c.cards[row] = static_cast<uint8_t>(card);
  // A card stands only when all those above it do. Putting an equal card back counts it again, so
  // equal contents get equal names and Undo restores the count.
  if (c.standing == row && row < startHeight_[column] && start_[column][row] == card) {
    ++c.standing;
  }
  ++c.height;
}

int SearchState::Pop(int column) {
  Column& c = columns_[column];
  const int row = --c.height;
  const int card = c.cards[row];
  if (row == 0) {
    ++emptyColumns_;
  } else if (!Rules().winLink[c.cards[row - 1]][card]) {
    --winBreaks_;
  }
  // Six standing cards in a column of nine survive three pops; the fourth cuts the count to 5. Old
  // entries past the height stay until Push overwrites them.
  if (c.standing > row) c.standing = static_cast<uint8_t>(row);
  return card;
}

// A card of rank r goes onto the foundation built to r - 1: the lower one when both
// are, so that the higher stays the higher.
void SearchState::ToFoundation(int card) {
  auto& heights = foundations_[SuitIndex(card)];
  const int rank = RankOf(card);
  // From heights 5 and 4, a second 5 makes them 5 and 5; from 4 and 4, a 5 makes them 5 and 4. The
  // rank is not checked otherwise, so the card must already fit.
  if (heights[1] + 1 == rank && heights[1] < heights[0]) {
    heights[1] = static_cast<uint8_t>(rank);
  } else {
    heights[0] = static_cast<uint8_t>(rank);
  }
  ++cardsOnFoundations_;
}

void SearchState::FromFoundation(int card) {
  auto& heights = foundations_[SuitIndex(card)];
  const int rank = RankOf(card);
  // Testing the lower height first mirrors ToFoundation: 5 and 5 go back to 5 and 4, then to 4 and
  // 4.
  if (heights[1] == rank) {
    heights[1] = static_cast<uint8_t>(rank - 1);
  } else {
    heights[0] = static_cast<uint8_t>(rank - 1);
  }
  --cardsOnFoundations_;
}

void SearchState::MoveRun(int from, int to, int count) {
  const Column& source = columns_[from];
  std::array<uint8_t, kRows> run{};
  // Pops give the last card first, so the run is copied beforehand to be pushed in its own order.
  std::copy_n(source.cards.begin() + source.height - count, count, run.begin());
  for (int i = 0; i < count; ++i) Pop(from);
  for (int i = 0; i < count; ++i) Push(to, run[i]);
}

void SearchState::Apply(const Move& move) {
  switch (move.kind) {
    case MoveKind::Deal:
      ++dealtLimit_;
      break;
    case MoveKind::DealtToFoundation:
      // A move can turn cards before it plays one. Its from is a place in the deal sequence;
      // clearing that bit removes the card without renumbering the others.
      dealtLimit_ += move.deals;
      remaining_ &= ~(uint64_t{1} << move.from);
      ToFoundation(sequence_[move.from]);
      break;
    case MoveKind::DealtToColumn:
      dealtLimit_ += move.deals;
      remaining_ &= ~(uint64_t{1} << move.from);
      Push(move.to, sequence_[move.from]);
      break;
    case MoveKind::ColumnToFoundation:
      ToFoundation(Pop(move.from));
      break;
    case MoveKind::ColumnToColumn:
      MoveRun(move.from, move.to, move.count);
      break;
  }
}

void SearchState::Undo(const Move& move) {
  switch (move.kind) {
    case MoveKind::Deal:
      --dealtLimit_;
      break;
    case MoveKind::DealtToFoundation:
      FromFoundation(sequence_[move.from]);
      remaining_ |= uint64_t{1} << move.from;
      dealtLimit_ -= move.deals;
      break;
    case MoveKind::DealtToColumn:
      Pop(move.to);
      remaining_ |= uint64_t{1} << move.from;
      dealtLimit_ -= move.deals;
      break;
    case MoveKind::ColumnToFoundation:
      // The card is no longer in its column, so it is taken from the move, which must carry it.
      FromFoundation(move.card);
      Push(move.from, move.card);
      break;
    case MoveKind::ColumnToColumn:
      MoveRun(move.to, move.from, move.count);
      break;
  }
}

Position SearchState::ToPosition() const {
  Position position;
  for (int column = 0; column < kColumns; ++column) {
    const Column& c = columns_[column];
    position.columns[column].assign(c.cards.begin(), c.cards.begin() + c.height);
  }
  for (int suit = 0; suit < kSuits; ++suit) {
    for (int pile = 0; pile < 2; ++pile) {
      position.foundationTops[2 * suit + pile] =
          static_cast<uint8_t>(TopCode(suit, foundations_[suit][pile]));
    }
  }
  for (int index = 0; index < dealtLimit_; ++index) {
    if ((remaining_ >> index & 1) != 0) position.dealSequence.push_back(sequence_[index]);
  }
  position.dealtCount = static_cast<int>(position.dealSequence.size());
  // The stock is copied without looking at remaining_, which relies on cards being played only
  // once turned.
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
  // With 6 of 9 cards standing, the name is 0x400 | 0x60 | 3 = 0x463. The run length must stay
  // below 16 and the standing count below 64 to keep their bits apart.
  if (c.standing > 0) return static_cast<uint16_t>(kStandingFlag | (c.standing << 4) | runLength);
  if (c.height == 0) return 0;
  return static_cast<uint16_t>((c.cards[0] << 4) | runLength);
}

StateKey SearchState::Key() const {
  std::array<uint16_t, kColumns> names{};
  std::array<uint16_t, kColumns> loose{};
  int looseCount = 0;
  for (int column = 0; column < kColumns; ++column) {
    names[column] = ColumnName(column);
    if ((names[column] & kStandingFlag) == 0) loose[looseCount++] = names[column];
  }
  std::sort(loose.begin(), loose.begin() + looseCount);
  int next = 0;
  for (int column = 0; column < kColumns; ++column) {
    // Only the places of loose columns are refilled, since a standing name has meaning only with
    // its own column's start. Loose names 0x143 in column 2 and 0 in column 7 become 0 and 0x143.
    if ((names[column] & kStandingFlag) == 0) names[column] = loose[next++];
  }
  StateKey key;
  key.words[0] = remaining_;
  uint64_t low = static_cast<uint64_t>(dealtLimit_);
  // The turned count can reach 64 and takes 7 bits; five names of 11 bits follow, ending at bit
  // 61. The other word keeps bit 63 for the present bit.
  for (int column = 0; column < 5; ++column) low |= uint64_t{names[column]} << (7 + 11 * column);
  uint64_t high = kKeyPresentBit;
  for (int column = 5; column < kColumns; ++column) {
    high |= uint64_t{names[column]} << (11 * (column - 5));
  }
  key.words[1] = low;
  key.words[2] = high;
  return key;
}

}  // namespace twofold::solver
