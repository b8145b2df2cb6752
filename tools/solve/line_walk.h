// A winning line walked move by move over the table as a player sees it: each column in
// its place, the eight places of the ordered area by their tops, the dealt pile and
// what is left to deal. What the clicks of a script and the words of a move need to
// know about each move.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "solver/moves.h"
#include "solver/position.h"

namespace twofold::solve {

inline constexpr int kOrderedPlaces = 8;
inline constexpr int kFromTheDealtPile = -1;
inline constexpr int kToTheOrderedArea = -1;

struct WalkedMove {
  solver::MoveKind kind = solver::MoveKind::Deal;
  int card = 0;                        // the card moved, the top one of a run; 0 for a deal
  int count = 1;                       // cards moved together
  int fromColumn = kFromTheDealtPile;  // 0-9
  int fromRow = 0;                     // the moved card's row (1 the top) in its column
  int toColumn = kToTheOrderedArea;    // 0-9
  int ontoCard = 0;                    // the card it goes below; 0 in an empty column
  int orderedPlace = 0;                // 0-7: which pile of the ordered area takes it
  int cardsLeftToDeal = 0;             // after a deal
  // Another card of the same face could be meant: one at a column's end or on the
  // dealt pile's top, beside the one moved.
  bool twinInReach = false;
};

class LineWalk {
 public:
  explicit LineWalk(const solver::Position& start);
  // The move as it is made from the table as it stands; the table then as after it.
  WalkedMove Play(const solver::Move& move);

 private:
  bool InReachElsewhere(int card, int column) const;

  std::array<std::vector<uint8_t>, solver::kColumns> columns_;
  std::array<uint8_t, kOrderedPlaces> orderedTops_{};
  std::vector<uint8_t> dealSequence_;
  std::vector<uint8_t> dealtPile_;  // the cards on the dealt pile, its top last
  size_t dealt_ = 0;                // of dealSequence_, how many have come off the stock
};

}  // namespace twofold::solve
