/*
 * Writes a table as one word and reads it back. Both directions walk the cards through
 * ForEachCard, so letters are read in the order they were written, and CardLetter and LetterCard
 * undo each other for codes 0 to 52. Reading checks the letters and the ranges of the two numbers,
 * not whether the cards make up a whole deck.
 */
#include "stats/position_text.h"

#include <charconv>

namespace twofold {

namespace {

constexpr int kCardLetters = kSlotCount + 2 * kStockSize;  // 257
constexpr int kHighestCard = 52;

char CardLetter(int card) {
  if (card >= 1 && card <= 26) return static_cast<char>('A' + card - 1);
  if (card >= 27 && card <= kHighestCard) return static_cast<char>('a' + card - 27);
  // A code outside 1 to 52 is written as no card and reads back as 0.
  return '-';
}

std::optional<int> LetterCard(char letter) {
  if (letter == '-') return 0;
  if (letter >= 'A' && letter <= 'Z') return letter - 'A' + 1;
  if (letter >= 'a' && letter <= 'z') return letter - 'a' + 27;
  return std::nullopt;
}

std::optional<int> SmallNumber(std::string_view text, int lowest, int highest) {
  if (text.empty() || text.size() > 2) return std::nullopt;
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (value < lowest || value > highest) return std::nullopt;
  return value;
}

// Board, the stock and the dealt pile in their order, const or not.
template <typename Table, typename Visit>
void ForEachCard(Table& table, Visit&& visit) {
  for (int i = 1; i <= kSlotCount; ++i) visit(table.Board[i]);
  for (int i = 1; i <= kStockSize; ++i) visit(table.StockPile[i]);
  for (int i = 1; i <= kStockSize; ++i) visit(table.DealtPile[i]);
}

}  // namespace

std::string PositionText(const TableState& table) {
  std::string text;
  // Room for two dots and two numbers of up to two digits.
  text.reserve(kCardLetters + 6);
  ForEachCard(table, [&text](int card) { text.push_back(CardLetter(card)); });
  text += "." + std::to_string(table.NextStockIndex) + "." + std::to_string(table.DealtTopIndex);
  return text;
}

std::optional<TableState> PositionFromText(std::string_view text) {
  // The shortest word is 257 letters and four characters such as ".1.0", 261 in all. The size is
  // tested first, so the index here and those in the loop below stay inside the text.
  if (text.size() < kCardLetters + 4 || text[kCardLetters] != '.') return std::nullopt;
  TableState table;
  size_t at = 0;
  bool ok = true;
  ForEachCard(table, [&](int& card) {
    const std::optional<int> read = LetterCard(text[at++]);
    ok = ok && read.has_value();
    card = read.value_or(0);
  });
  if (!ok) return std::nullopt;
  const std::string_view numbers = text.substr(kCardLetters + 1);
  const size_t dot = numbers.find('.');
  if (dot == std::string_view::npos) return std::nullopt;
  // The next index may stand one past the last card of the stock. A further dot would stay in the
  // second number, where SmallNumber refuses it.
  const std::optional<int> next = SmallNumber(numbers.substr(0, dot), 1, kStockSize + 1);
  const std::optional<int> dealt = SmallNumber(numbers.substr(dot + 1), 0, kStockSize);
  if (!next || !dealt) return std::nullopt;
  table.NextStockIndex = *next;
  table.DealtTopIndex = *dealt;
  return table;
}

}  // namespace twofold
