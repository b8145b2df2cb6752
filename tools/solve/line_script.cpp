#include "tools/solve/line_script.h"

#include <sstream>

#include "render/board_geometry.h"
#include "tools/solve/line_walk.h"
#include "tools/solve/move_words.h"

namespace twofold::solve {

namespace {

using solver::Move;
using solver::MoveKind;

constexpr int kDealButtonX = 608;
constexpr int kDealButtonY = 410;

// The middle of the text cell right of a slot's corner cell, as a player points.
std::string ClickOnSlot(int slot) {
  const TextCell cell = SlotCell(slot);
  return "click " + std::to_string(8 * cell.column + 4) + " " + std::to_string(16 * cell.row - 8) +
         "\n";
}

int TableauSlot(int row, int column) {
  return solver::kColumns * (row - 1) + column + 1;
}

// Any point at or below a column's last card names the place below it (or row 1 of
// an empty column): the last row is always such a point.
std::string ClickOnColumn(int column) {
  return ClickOnSlot(TableauSlot(solver::kRows, column));
}

std::string Clicks(const WalkedMove& move) {
  if (move.kind == MoveKind::Deal) {
    return "click " + std::to_string(kDealButtonX) + " " + std::to_string(kDealButtonY) + "\n";
  }
  const std::string source = move.fromColumn == kFromTheDealtPile
                                 ? ClickOnSlot(kDealtSlot)
                                 : ClickOnSlot(TableauSlot(move.fromRow, move.fromColumn));
  if (move.toColumn == kToTheOrderedArea) {
    return source + ClickOnSlot(kFirstFoundation + move.orderedPlace);
  }
  return source + ClickOnColumn(move.toColumn);
}

std::string Heading(const ScriptHeading& heading, size_t moves) {
  std::ostringstream text;
  if (heading.opening == Opening::ContinueSavedGame) {
    text << "# twofold-solve: a winning line of " << moves << " moves from " << heading.gameFile
         << ".\n# It expects a play directory laid out fresh from build/data with that file "
            "copied in as savegame.dat,\n# and continues the saved game from the game menu:\n"
            "#   build/twofold-replay --shot-end won.png SCRIPT\n";
  } else if (heading.opening == Opening::UnshuffledDeal) {
    text << "# twofold-solve: a winning line of " << moves << " moves for the unshuffled deck.\n"
         << "# It expects a play directory laid out fresh from build/data:\n"
            "#   build/twofold-replay --shot-end won.png SCRIPT\n";
  } else {
    text << "# twofold-solve: a winning line of " << moves << " moves for the deal at "
         << heading.startTime
         << ".\n# It expects a play directory laid out fresh from build/data:\n"
            "#   build/twofold-replay --start "
         << heading.startTime << " --shot-end won.png SCRIPT\n";
  }
  text << "# or watched in the game's own window, in a play directory of its own:\n#   twofold "
          "--watch SCRIPT";
  if (heading.opening == Opening::NewDeal) text << " --start " << heading.startTime;
  if (heading.opening == Opening::ContinueSavedGame) text << " --saved-game " << heading.gameFile;
  text << "\n";
  return text.str();
}

}  // namespace

std::string LineScript(const solver::Position& start, const std::vector<Move>& line,
                       const ScriptHeading& heading) {
  LineWalk walk(start);
  std::string script = Heading(heading, line.size());
  script += OpeningScript(heading.opening);
  for (size_t i = 0; i < line.size(); ++i) {
    const WalkedMove move = walk.Play(line[i]);
    script += "# " + std::to_string(i + 1) + ". " + MoveInWords(move, CardWords::Plain) + "\n";
    script += Clicks(move);
  }
  script += "# the win: the automatic finish and the celebration\n";
  script += "wait " + std::to_string(kCelebrationSeconds) + "\n";
  return script;
}

}  // namespace twofold::solve
