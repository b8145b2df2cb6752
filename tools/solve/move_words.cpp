/*
 * Turns a walked move into an English phrase, with cards as symbols or as plain words. MoveInWords
 * picks the sentence by the kind of move and builds it from the card, source and column helpers.
 * TerminalCardWords chooses the style from the character set of the user's locale, as the suit
 * symbols need UTF-8.
 */
#include "tools/solve/move_words.h"

#include <langinfo.h>

#include <array>
#include <clocale>
#include <cstring>
#include <string_view>

#include "solver/rule_tables.h"

namespace twofold::solve {

namespace {

// Ranks count from 1, so entry 0 is a blank that keeps the rank usable as the index.
constexpr std::array<std::string_view, solver::kRanks + 1> kRankSymbols{
    "", "A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
constexpr std::array<std::string_view, solver::kRanks + 1> kRankWords{
    "", "ace", "2", "3", "4", "5", "6", "7", "8", "9", "10", "jack", "queen", "king"};
// Hearts, diamonds, clubs, spades, as the card codes count them.
constexpr std::array<std::string_view, solver::kSuits> kSuitSymbols{"\u2665", "\u2666", "\u2663",
                                                                    "\u2660"};
constexpr std::array<std::string_view, solver::kSuits> kSuitWords{"hearts", "diamonds", "clubs",
                                                                  "spades"};

// Columns are 0-9 in the code and 1-10 to the reader.
std::string Column(int column) {
  return "column " + std::to_string(column + 1);
}

std::string Source(const WalkedMove& move) {
  return move.fromColumn == kFromTheDealtPile ? "the dealt pile" : Column(move.fromColumn);
}

// Names the top card of the run and counts the rest: a count of 4 gives "and the 3 cards below
// it".
std::string Moved(const WalkedMove& move, CardWords style) {
  std::string words = CardInWords(move.card, style);
  if (move.count == 2) words += " and the card below it";
  if (move.count > 2) words += " and the " + std::to_string(move.count - 1) + " cards below it";
  return words;
}

}  // namespace

CardWords TerminalCardWords() {
  // The character type the user's locale names, asked without keeping it.
  const std::string previous = std::setlocale(LC_CTYPE, nullptr);
  // The empty name selects the locale from the environment; nl_langinfo reports on the locale in
  // force, so it has to come second.
  const bool utf8 =
      std::setlocale(LC_CTYPE, "") != nullptr && std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  // The locale belongs to the whole process, so it is put back whichever way the test went.
  std::setlocale(LC_CTYPE, previous.c_str());
  return utf8 ? CardWords::Symbols : CardWords::Plain;
}

std::string CardInWords(int card, CardWords style) {
  // Keeps the lookups below within their tables; code 0 stands for no card.
  if (card < 1 || card >= solver::kCardCodes) return "no card";
  const int rank = solver::RankOf(card);
  const int suit = solver::SuitIndex(card);
  if (style == CardWords::Symbols) {
    return std::string(kRankSymbols[rank]) + std::string(kSuitSymbols[suit]);
  }
  return std::string(kRankWords[rank]) + " of " + std::string(kSuitWords[suit]);
}

std::string MoveInWords(const WalkedMove& move, CardWords style) {
  using solver::MoveKind;
  switch (move.kind) {
    case MoveKind::Deal:
      return "deal (" + std::to_string(move.cardsLeftToDeal) + " left)";
    case MoveKind::DealtToFoundation:
    case MoveKind::ColumnToFoundation:
      // Where two cards of this face lie within reach, the words say which one.
      return CardInWords(move.card, style) + (move.twinInReach ? " from " + Source(move) : "") +
             " to the ordered area";
    // Both moves onto a column share the wording after the switch.
    case MoveKind::DealtToColumn:
    case MoveKind::ColumnToColumn:
      break;
  }
  const std::string from = Moved(move, style) + " from " + Source(move);
  // An ontoCard of 0 means the target column was empty before the move.
  if (move.ontoCard == 0) return from + " into the empty " + Column(move.toColumn);
  return from + " onto " + CardInWords(move.ontoCard, style) + " in " + Column(move.toColumn);
}

}  // namespace twofold::solve
