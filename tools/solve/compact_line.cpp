#include "tools/solve/compact_line.h"

#include <array>

#include "render/board_geometry.h"

namespace twofold::solve {

namespace {

using solver::Move;
using solver::MoveKind;

constexpr int kDealButtonX = 608;
constexpr int kDealButtonY = 410;
constexpr int kFoundations = kDealtSlot - kFirstFoundation;
constexpr char kDeal = '+';
constexpr char kDealtPile = 'p';

// The table as the clicks see it: the columns in their places and the eight
// foundations' tops, which the solver does not keep apart.
struct ClickTable {
  std::array<std::vector<uint8_t>, solver::kColumns> columns;
  std::array<uint8_t, kFoundations> foundationTops{};
  std::vector<uint8_t> deal;
};

int FoundationFor(const ClickTable& table, int card) {
  for (int f = 0; f < kFoundations; ++f) {
    if (solver::Rules().foundationTakes[card][table.foundationTops[f]]) return f;
  }
  return 0;
}

std::string ColumnPlace(int column) {
  return "column " + std::to_string(column + 1);
}

PlayedMove ToFoundation(ClickTable& table, PlayedMove move, int card) {
  move.toFoundation = FoundationFor(table, card);
  table.foundationTops[move.toFoundation] = static_cast<uint8_t>(card);
  move.note = solver::CardName(card) + " to the ordered area";
  return move;
}

PlayedMove Played(ClickTable& table, const Move& move) {
  PlayedMove played;
  played.kind = PlayedMove::Kind::Play;
  switch (move.kind) {
    case MoveKind::Deal:
      played.kind = PlayedMove::Kind::Deal;
      played.note = "deal";
      return played;
    case MoveKind::DealtToFoundation:
      return ToFoundation(table, played, table.deal[move.from]);
    case MoveKind::DealtToColumn: {
      const int card = table.deal[move.from];
      table.columns[move.to].push_back(static_cast<uint8_t>(card));
      played.toColumn = move.to;
      played.note = solver::CardName(card) + " to " + ColumnPlace(move.to);
      return played;
    }
    case MoveKind::ColumnToFoundation: {
      auto& column = table.columns[move.from];
      played.fromColumn = move.from;
      played.fromRow = static_cast<int>(column.size());
      const int card = column.back();
      column.pop_back();
      return ToFoundation(table, played, card);
    }
    case MoveKind::ColumnToColumn: {
      auto& source = table.columns[move.from];
      played.fromColumn = move.from;
      played.fromRow = static_cast<int>(source.size()) - move.count + 1;
      played.run = move.count > 1;
      played.toColumn = move.to;
      const int top = source[played.fromRow - 1];
      auto& target = table.columns[move.to];
      target.insert(target.end(), source.end() - move.count, source.end());
      source.resize(source.size() - move.count);
      played.note =
          (played.run ? "the run from the " + solver::CardName(top) : solver::CardName(top)) +
          " to " + ColumnPlace(move.to);
      return played;
    }
  }
  return played;
}

// The middle of the text cell right of a slot's corner cell, as a player points.
std::string ClickOnSlot(int slot) {
  const TextCell cell = SlotCell(slot);
  return "click " + std::to_string(8 * cell.column + 4) + " " + std::to_string(16 * cell.row - 8);
}

int TableauSlot(int row, int column) {
  return solver::kColumns * (row - 1) + column + 1;
}

// Any point at or below a column's last card names that card, or the place below it
// (row 1 of an empty column): the last row is always such a point.
std::string ClickOnColumn(int column) {
  return ClickOnSlot(TableauSlot(solver::kRows, column));
}

bool IsColumn(char c) {
  return c >= '0' && c <= '9';
}
bool IsRow(char c) {
  return c >= 'A' && c < 'A' + solver::kRows;
}
bool IsFoundation(char c) {
  return c >= 'a' && c < 'a' + kFoundations;
}

}  // namespace

std::vector<PlayedMove> PlayedLine(const solver::Position& start,
                                   const std::vector<solver::Move>& line) {
  ClickTable table;
  table.columns = start.columns;
  table.foundationTops = start.foundationTops;
  table.deal = start.dealSequence;
  std::vector<PlayedMove> played;
  played.reserve(line.size());
  for (const Move& move : line) played.push_back(Played(table, move));
  return played;
}

std::string CompactLine(const std::vector<PlayedMove>& moves) {
  std::string text;
  text.reserve(2 * moves.size());
  for (const PlayedMove& move : moves) {
    if (move.kind == PlayedMove::Kind::Deal) {
      text += kDeal;
      continue;
    }
    if (move.fromColumn == PlayedMove::kDealtPile) {
      text += kDealtPile;
    } else {
      text += static_cast<char>('0' + move.fromColumn);
      if (move.run) text += static_cast<char>('A' + move.fromRow - 1);
    }
    text += move.toColumn >= 0 ? static_cast<char>('0' + move.toColumn)
                               : static_cast<char>('a' + move.toFoundation);
  }
  return text;
}

std::variant<std::vector<PlayedMove>, std::string> ParseCompactLine(std::string_view text) {
  std::vector<PlayedMove> moves;
  size_t i = 0;
  const auto wrong = [&](const std::string& what) {
    return "has " + what + " at character " + std::to_string(i + 1);
  };
  while (i < text.size()) {
    PlayedMove move;
    if (text[i] == kDeal) {
      moves.push_back(move);
      ++i;
      continue;
    }
    move.kind = PlayedMove::Kind::Play;
    if (IsColumn(text[i])) {
      move.fromColumn = text[i++] - '0';
      if (i < text.size() && IsRow(text[i])) {
        move.fromRow = text[i++] - 'A' + 1;
        move.run = true;
      }
    } else if (text[i] != kDealtPile) {
      return wrong("no move");
    } else {
      ++i;
    }
    if (i >= text.size()) return wrong("a move without its place");
    if (IsColumn(text[i])) {
      move.toColumn = text[i] - '0';
    } else if (IsFoundation(text[i]) && !move.run) {
      move.toFoundation = text[i] - 'a';
    } else {
      return wrong("no place to put the card");
    }
    ++i;
    moves.push_back(move);
  }
  return moves;
}

std::string CompactLineProblem(std::string_view text) {
  const auto parsed = ParseCompactLine(text);
  if (const auto* problem = std::get_if<std::string>(&parsed)) return *problem;
  return {};
}

size_t CompactLineMoves(std::string_view text) {
  const auto parsed = ParseCompactLine(text);
  const auto* moves = std::get_if<std::vector<PlayedMove>>(&parsed);
  return moves ? moves->size() : 0;
}

std::string MoveClicks(const std::vector<PlayedMove>& moves) {
  std::string script;
  for (const PlayedMove& move : moves) {
    const std::string note = move.note.empty() ? "" : "  # " + move.note;
    if (move.kind == PlayedMove::Kind::Deal) {
      script += "click " + std::to_string(kDealButtonX) + " " + std::to_string(kDealButtonY) +
                note + "\n";
      continue;
    }
    if (move.fromColumn == PlayedMove::kDealtPile) {
      script += ClickOnSlot(kDealtSlot);
    } else if (move.fromRow > 0) {
      script += ClickOnSlot(TableauSlot(move.fromRow, move.fromColumn));
    } else {
      script += ClickOnColumn(move.fromColumn);
    }
    script += "\n";
    script += move.toColumn >= 0 ? ClickOnColumn(move.toColumn)
                                 : ClickOnSlot(kFirstFoundation + move.toFoundation);
    script += note + "\n";
  }
  return script;
}

}  // namespace twofold::solve
