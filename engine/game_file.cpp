/*
 * Writes a position as a run of records and reads one back through GameFileReader, which
 * ReadGamePosition draws its values from. Reading fills a separate GamePosition, and the table is
 * touched only after the whole file has been read and FitsTheTables accepts it.
 */
#include "engine/game_file.h"

#include <array>
#include <string>

#include "engine/program.h"
#include "render/card_drawing.h"

namespace twofold {

namespace {

// Reading stops short instead of running past the end of the file.
class GameFileReader {
 public:
  explicit GameFileReader(Machine& machine) : machine_(machine) {}
  bool ok() const { return ok_; }
  // The index is read and dropped, so a record 3, 17 yields 17 and the order of records alone
  // decides where a value goes.
  int IndexedValue() {
    Integer();
    return Integer();
  }
  int LabelledValue() {
    if (Available()) machine_.ReadTextField();
    return Integer();
  }

 private:
  // Once the end is met ok_ stays false, and each later read gives 0 without asking the machine.
  bool Available() {
    if (ok_ && machine_.AtEndOfFile()) ok_ = false;
    return ok_;
  }
  int Integer() { return Available() ? machine_.ReadIntegerField() : 0; }

  Machine& machine_;
  bool ok_ = true;
};

std::array<RecordField, 2> RecordFields(const GameFileRecord& record) {
  if (record.label.empty()) return {record.index, record.value};
  return {std::string(record.label), record.value};
}

}  // namespace

void WriteGameFile(Program& program, std::string_view name) {
  WriteGameFile(program, name, PositionOf(program.table));
}

void WriteGameFile(Program& program, std::string_view name, const GamePosition& position) {
  Machine& machine = program.machine;
  machine.OpenFile(name, FilePurpose::WriteRecords);
  ForEachGameFileRecord(position, [&machine](const GameFileRecord& record) {
    machine.WriteRecord(RecordFields(record));
  });
  machine.CloseFile();
}

GameFileRead ReadGameFile(Program& program, std::string_view name) {
  Machine& machine = program.machine;
  if (!machine.FileExists(name)) return GameFileRead::Missing;
  machine.OpenFile(name, FilePurpose::ReadRecords);
  GameFileReader reader(machine);
  const GamePosition file = ReadGamePosition(reader);
  machine.CloseFile();
  // Tested after CloseFile, so a damaged file is closed too.
  if (!reader.ok() || !FitsTheTables(file)) return GameFileRead::Damaged;

  TableState& table = program.table;
  for (int i = 1; i <= kSlotCount; ++i) {
    table.Board[i] = file.Board[i];
    DrawCard(program.machine, program.sprites, i, table.Board[i], false);
  }
  // Only the fields of the stored position are copied; the rest of the table's state stays as it
  // was.
  table.StockPile = file.StockPile;
  table.DealtPile = file.DealtPile;
  table.NextStockIndex = file.NextStockIndex;
  table.DealtTopIndex = file.DealtTopIndex;
  return GameFileRead::Loaded;
}

}  // namespace twofold
