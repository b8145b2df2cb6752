/*
 * Writes a solver's line as compact text and reads such text back into moves. Writing plays each
 * move through a LineWalk to learn its column, row and place; reading checks only the spelling,
 * without a position, so a move that parses may still be impossible in a game.
 */
#include "tools/solve/compact_line.h"

namespace twofold::solve {

namespace {

using solver::MoveKind;

constexpr char kDeal = '+';
constexpr char kDealtPile = 'p';

bool IsColumn(char c) {
  return c >= '0' && c <= '9';
}
bool IsRow(char c) {
  return c >= 'A' && c < 'A' + solver::kRows;
}
bool IsOrderedPlace(char c) {
  return c >= 'a' && c < 'a' + kOrderedPlaces;
}

// Columns are written from 0 but rows count from 1, hence the - 1: a run of three from row 1 of
// column 0 to column 9 becomes "0A9". A single card gets no row letter.
void AppendMove(const WalkedMove& move, std::string& text) {
  if (move.kind == MoveKind::Deal) {
    text += kDeal;
    return;
  }
  if (move.fromColumn == kFromTheDealtPile) {
    text += kDealtPile;
  } else {
    text += static_cast<char>('0' + move.fromColumn);
    if (move.count > 1) text += static_cast<char>('A' + move.fromRow - 1);
  }
  text += move.toColumn == kToTheOrderedArea ? static_cast<char>('a' + move.orderedPlace)
                                             : static_cast<char>('0' + move.toColumn);
}

MoveKind KindOf(const WalkedMove& move) {
  const bool fromDealt = move.fromColumn == kFromTheDealtPile;
  if (move.toColumn == kToTheOrderedArea) {
    return fromDealt ? MoveKind::DealtToFoundation : MoveKind::ColumnToFoundation;
  }
  return fromDealt ? MoveKind::DealtToColumn : MoveKind::ColumnToColumn;
}

}  // namespace

std::string CompactLine(const solver::Position& start, const std::vector<solver::Move>& line) {
  LineWalk walk(start);
  std::string text;
  text.reserve(2 * line.size());
  // The moves must be played in order, as each is worked out from the position the earlier ones
  // left.
  for (const solver::Move& move : line) AppendMove(walk.Play(move), text);
  return text;
}

std::variant<std::vector<WalkedMove>, std::string> ParseCompactLine(std::string_view text) {
  std::vector<WalkedMove> moves;
  size_t i = 0;
  // Holds i by reference, so it reports where reading stopped, counted from 1: "+x" has no move at
  // character 2.
  const auto wrong = [&](const std::string& what) {
    return "has " + what + " at character " + std::to_string(i + 1);
  };
  while (i < text.size()) {
    // Only the fields that the text names are set below. Deals, the dealt pile and the ordered
    // area rely on the defaults of WalkedMove.
    WalkedMove move;
    if (text[i] == kDeal) {
      moves.push_back(move);
      ++i;
      continue;
    }
    bool run = false;
    if (IsColumn(text[i])) {
      move.fromColumn = text[i++] - '0';
      if (i < text.size() && IsRow(text[i])) {
        move.fromRow = text[i++] - 'A' + 1;
        run = true;
      }
    } else if (text[i] == kDealtPile) {
      ++i;
    } else {
      return wrong("no move");
    }
    if (i >= text.size()) return wrong("a move without its place");
    if (IsColumn(text[i])) {
      // Upper case marks a row and lower case a place, so the two cannot be confused. A run may go
      // only to a column: "2Da" is refused at character 3.
      move.toColumn = text[i] - '0';
    } else if (IsOrderedPlace(text[i]) && !run) {
      move.orderedPlace = text[i] - 'a';
    } else {
      return wrong("no place to put the card");
    }
    ++i;
    move.kind = KindOf(move);
    moves.push_back(move);
  }
  return moves;
}

// An empty text is a valid line without moves and has no problem.
std::string CompactLineProblem(std::string_view text) {
  const auto parsed = ParseCompactLine(text);
  if (const auto* problem = std::get_if<std::string>(&parsed)) return *problem;
  return {};
}

// Gives 0 for a malformed text as well as for an empty one; CompactLineProblem tells them apart.
size_t CompactLineMoves(std::string_view text) {
  const auto parsed = ParseCompactLine(text);
  const auto* moves = std::get_if<std::vector<WalkedMove>>(&parsed);
  return moves ? moves->size() : 0;
}

}  // namespace twofold::solve
