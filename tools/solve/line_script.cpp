/*
 * Turns a solver's line into click commands by playing it through on a private copy of the table.
 * WriteMove both writes a move's clicks and updates the ClickTable, because the rows to click
 * depend on how long the columns are by then. The moves must therefore be written once each and in
 * order, and they are taken as legal for the start position. LineScript puts the heading and the
 * opening before them and the final wait after.
 */
#include "tools/solve/line_script.h"

#include <array>
#include <sstream>

#include "render/board_geometry.h"

namespace twofold::solve {

namespace {

using solver::Move;
using solver::MoveKind;

constexpr int kDealButtonX = 608;
constexpr int kDealButtonY = 410;
// The foundations fill the slots from kFirstFoundation up to, but not including, kDealtSlot.
constexpr int kFoundations = kDealtSlot - kFirstFoundation;

// The table as the clicks see it: the columns in their places and the eight
// foundations' tops, which the solver does not keep apart.
struct ClickTable {
  std::array<std::vector<uint8_t>, solver::kColumns> columns;
  std::array<uint8_t, kFoundations> foundationTops{};
  // Indexed by the from of a dealt card's move. Playing a card does not shorten it, so those
  // indexes stay good for the whole line.
  std::vector<uint8_t> deal;
};

// The middle of the text cell right of a slot's corner cell, as a player points.
std::string ClickOnSlot(int slot) {
  const TextCell cell = SlotCell(slot);
  // Cells are 8 by 16 pixels and count from 1, so 8 * column is already the left edge of the next
  // cell: column 5, row 3 gives 44 40.
  return "click " + std::to_string(8 * cell.column + 4) + " " + std::to_string(16 * cell.row - 8);
}

// Rows count from 1, columns from 0 and slots from 1, row by row: row 1, column 0 is slot 1, and
// the place below it is slot kColumns + 1.
int TableauSlot(int row, int column) {
  return solver::kColumns * (row - 1) + column + 1;
}

// Any point at or below a column's last card names the place below it (or row 1 of
// an empty column): the last row is always such a point.
std::string ClickOnColumn(int column) {
  return ClickOnSlot(TableauSlot(solver::kRows, column));
}

// Picks the first foundation whose top takes the card, so the tops must be up to date or the click
// would go to one that refuses it. The 0 after the loop is for a card that none takes, which a
// legal move does not bring.
int FoundationFor(const ClickTable& table, int card) {
  for (int f = 0; f < kFoundations; ++f) {
    if (solver::Rules().foundationTakes[card][table.foundationTops[f]]) return f;
  }
  return 0;
}

std::string ToFoundation(ClickTable& table, int card) {
  const int f = FoundationFor(table, card);
  // Recorded only after the search, which has to see the old top; the next card of the suit is
  // then led to this same foundation.
  table.foundationTops[f] = static_cast<uint8_t>(card);
  return ClickOnSlot(kFirstFoundation + f) + "  # " + solver::CardName(card) +
         " to the ordered area\n";
}

std::string ColumnPlace(int column) {
  return "column " + std::to_string(column + 1);
}

std::string WriteMove(ClickTable& table, const Move& move) {
  switch (move.kind) {
    case MoveKind::Deal:
      // A deal changes nothing in the ClickTable: later moves name the dealt card by its index in
      // deal.
      return "click " + std::to_string(kDealButtonX) + " " + std::to_string(kDealButtonY) +
             "  # deal\n";
    case MoveKind::DealtToFoundation:
      return ClickOnSlot(kDealtSlot) + "\n" + ToFoundation(table, table.deal[move.from]);
    case MoveKind::DealtToColumn: {
      const int card = table.deal[move.from];
      table.columns[move.to].push_back(static_cast<uint8_t>(card));
      return ClickOnSlot(kDealtSlot) + "\n" + ClickOnColumn(move.to) + "  # " +
             solver::CardName(card) + " to " + ColumnPlace(move.to) + "\n";
    }
    case MoveKind::ColumnToFoundation: {
      auto& column = table.columns[move.from];
      // The last card's row equals the column's size, so it is taken before pop_back shortens the
      // column.
      const int row = static_cast<int>(column.size());
      const int card = column.back();
      column.pop_back();
      return ClickOnSlot(TableauSlot(row, move.from)) + "\n" + ToFoundation(table, card);
    }
    case MoveKind::ColumnToColumn: {
      auto& source = table.columns[move.from];
      // The click goes to the uppermost card of the run: moving 3 cards from a column of 9 gives
      // row 7, which is source[6].
      const int firstRow = static_cast<int>(source.size()) - move.count + 1;
      const int top = source[firstRow - 1];
      auto& target = table.columns[move.to];
      // Copies the run before the source is cut. Source and target must be different columns,
      // since a vector cannot insert a range of its own elements this way.
      target.insert(target.end(), source.end() - move.count, source.end());
      source.resize(source.size() - move.count);
      const std::string what =
          move.count == 1 ? solver::CardName(top) : "the run from the " + solver::CardName(top);
      return ClickOnSlot(TableauSlot(firstRow, move.from)) + "\n" + ClickOnColumn(move.to) +
             "  # " + what + " to " + ColumnPlace(move.to) + "\n";
    }
  }
  return {};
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
  return text.str();
}

}  // namespace

std::string LineScript(const solver::Position& start, const std::vector<Move>& line,
                       const ScriptHeading& heading) {
  ClickTable table;
  table.columns = start.columns;
  table.foundationTops = start.foundationTops;
  table.deal = start.dealSequence;
  std::string script = Heading(heading, line.size());
  script += OpeningScript(heading.opening);
  // Each call leaves the table as the next one needs it, so no move may be skipped or reordered.
  for (const Move& move : line) script += WriteMove(table, move);
  script += "# the win: the automatic finish and the celebration\n";
  script += "wait " + std::to_string(kCelebrationSeconds) + "\n";
  return script;
}

}  // namespace twofold::solve
