// What happens in a game, told to whoever listens: the desktop game keeps its record of
// games from it. The program has no listener unless one is given, and a listener only
// hears: nothing it does reaches the game.
#pragma once

#include <string>

#include "table/table_state.h"

namespace twofold {

enum class DealKind { Shuffled, Unshuffled };

class GameObserver {
 public:
  virtual ~GameObserver() = default;
  // A new deal laid out, with its start position. dealName is "HH:MM:SS.hh" for the
  // first new deal of a game started at that time of day (twofold-replay --start names
  // the same deal), the random generator's state at the shuffle in decimal (0 to
  // 16777215, as twofold-solve --seed-state takes it) for a later one, "unshuffled" for
  // the unshuffled deck (engine/deal_names.h).
  virtual void NewDeal(const TableState& start, DealKind kind, const std::string& dealName) = 0;
  // The last shuffled deal laid out again from "strtgame.dat".
  virtual void ReplayedDeal(const TableState& start) = 0;
  // The game saved in "savegame.dat" taken up where it stood.
  virtual void ContinuedGame(const TableState& position) = 0;
  // A card or a run moved, or a card dealt.
  virtual void Moved() = 0;
  // The game won, before it is finished and celebrated.
  virtual void Won() = 0;
};

}  // namespace twofold
