/*
 * Saves a game position as a sequence of two-field records and restores it in the same order. One
 * walk over the position feeds both the file writer and the text form, so their records cannot
 * drift apart; the reader repeats that order by hand and must be changed with it. A file is read
 * into a separate position and checked in full before the table is touched.
 */
#include "engine/game_file.h"

#include <array>

#include "engine/program.h"
#include "render/card_drawing.h"

namespace twofold {

namespace {

constexpr std::string_view kPileCountLabel = "pile count";
constexpr std::string_view kDealtCountLabel = "dealt count";
constexpr int kHighestCardCode = 52;

using GameFileRecord = std::array<RecordField, 2>;

// The file's 259 records in their order, each handed to the writer.
template <typename Writer>
void ForEachGameFileRecord(const GamePosition& position, Writer&& write) {
  // Arrays are used from index 1, so element 0 is not saved. With 129 slots and two piles of 64,
  // the two counters bring the total to 259.
  for (int i = 1; i <= kSlotCount; ++i) write(GameFileRecord{i, position.Board[i]});
  for (int i = 1; i <= kStockSize; ++i) write(GameFileRecord{i, position.StockPile[i]});
  for (int i = 1; i <= kStockSize; ++i) write(GameFileRecord{i, position.DealtPile[i]});
  write(GameFileRecord{std::string(kPileCountLabel), position.NextStockIndex});
  write(GameFileRecord{std::string(kDealtCountLabel), position.DealtTopIndex});
}

// Reading stops short instead of running past the end of the file.
class GameFileReader {
 public:
  explicit GameFileReader(Machine& machine) : machine_(machine) {}
  bool ok() const { return ok_; }
  // The first number is read and dropped: a value's place in the file decides where it goes, not
  // the index stored beside it.
  int IndexedValue() {
    Integer();
    return Integer();
  }
  int LabelledValue() {
    if (Available()) machine_.ReadTextField();
    return Integer();
  }

 private:
  // Once the end is met too early, ok_ stays false and every later read gives 0 without touching
  // the file, so the caller needs to test ok() only once, after the last read.
  bool Available() {
    if (ok_ && machine_.AtEndOfFile()) ok_ = false;
    return ok_;
  }
  int Integer() { return Available() ? machine_.ReadIntegerField() : 0; }

  Machine& machine_;
  bool ok_ = true;
};

bool CardsInRange(std::span<const int> cards) {
  for (const int card : cards) {
    if (card < 0 || card > kHighestCardCode) return false;
  }
  return true;
}

// Every value the rules will use as an index stays inside its table: card codes, the
// two counters, and the dealt pile's room for the cards the stock still holds.
bool IndexesInRange(const GamePosition& file) {
  if (!CardsInRange(file.Board) || !CardsInRange(file.StockPile) || !CardsInRange(file.DealtPile)) {
    return false;
  }
  // kStockSize + 1 is a legal value: it means that the whole stock has been dealt.
  if (file.NextStockIndex < 1 || file.NextStockIndex > kStockSize + 1) return false;
  if (file.DealtTopIndex < 0 || file.DealtTopIndex > kStockSize) return false;
  const int stockLeft = kStockSize + 1 - file.NextStockIndex;
  // Each card left in the stock will need a place in the dealt pile. With NextStockIndex 60, five
  // cards remain, so DealtTopIndex may be at most 59; at 60 the last deal would write past the
  // pile's end.
  return file.DealtTopIndex + stockLeft <= kStockSize;
}

}  // namespace

GamePosition PositionOf(const TableState& table) {
  return {table.Board, table.StockPile, table.DealtPile, table.NextStockIndex, table.DealtTopIndex};
}

void WriteGameFile(Program& program, std::string_view name) {
  WriteGameFile(program, name, PositionOf(program.table));
}

void WriteGameFile(Program& program, std::string_view name, const GamePosition& position) {
  Machine& machine = program.machine;
  machine.OpenFile(name, FilePurpose::WriteRecords);
  ForEachGameFileRecord(position,
                        [&machine](const GameFileRecord& record) { machine.WriteRecord(record); });
  machine.CloseFile();
}

// Builds the records in memory without opening a file or needing a Program.
std::string GameFileText(const GamePosition& position) {
  std::string text;
  ForEachGameFileRecord(position,
                        [&text](const GameFileRecord& record) { text += FormatRecord(record); });
  return text;
}

GameFileRead ReadGameFile(Program& program, std::string_view name) {
  Machine& machine = program.machine;
  if (!machine.FileExists(name)) return GameFileRead::Missing;
  GamePosition file;
  machine.OpenFile(name, FilePurpose::ReadRecords);
  GameFileReader reader(machine);
  for (int i = 1; i <= kSlotCount; ++i) file.Board[i] = reader.IndexedValue();
  for (int i = 1; i <= kStockSize; ++i) file.StockPile[i] = reader.IndexedValue();
  for (int i = 1; i <= kStockSize; ++i) file.DealtPile[i] = reader.IndexedValue();
  file.NextStockIndex = reader.LabelledValue();
  file.DealtTopIndex = reader.LabelledValue();
  // Closed before the result is judged, so a damaged file does not stay open.
  machine.CloseFile();
  if (!reader.ok() || !IndexesInRange(file)) return GameFileRead::Damaged;

  // From here nothing can fail, so a missing or damaged file leaves the current game as it was.
  // ColumnHeights is not restored here and must be recomputed before it is used.
  TableState& table = program.table;
  for (int i = 1; i <= kSlotCount; ++i) {
    table.Board[i] = file.Board[i];
    DrawCard(program.machine, program.sprites, i, table.Board[i], false);
  }
  table.StockPile = file.StockPile;
  table.DealtPile = file.DealtPile;
  table.NextStockIndex = file.NextStockIndex;
  table.DealtTopIndex = file.DealtTopIndex;
  return GameFileRead::Loaded;
}

}  // namespace twofold
