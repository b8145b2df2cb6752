/*
 * Reads a game file by running the game's own reader in a headless program over files held in
 * memory, and writes a position back as such a file. The path version checks the file and its
 * size, then hands the bytes to the version that takes bytes. That one stores them under
 * kSavedGameName, loads the sprites and calls ReadGameFile. When the reader reports damage, the
 * same file is read a second time to find words for what is wrong.
 */
#include "tools/solve/game_file_input.h"

#include <fstream>
#include <memory>

#include "engine/game_file.h"
#include "engine/program.h"
#include "host/headless/headless_host.h"
#include "table/game_file_layout.h"

namespace twofold::solve {

namespace {

constexpr int kBoardLines = kSlotCount;
constexpr int kPileLines = kStockSize;
// 129 board lines, 64 stock lines, 64 dealt pile lines and the two labelled counts make 259.
constexpr int kLines = kBoardLines + 2 * kPileLines + 2;
constexpr int kHighestCode = 52;

// Gives the program nothing; a report that waits for a key is ended after a while.
class QuietInput final : public HeadlessInput {
 public:
  // The time limit is an hour on the clock the host passes in; the quit request then ends a
  // program that would otherwise wait for a key nobody presses.
  void Poll(int64_t nowMicroseconds, std::vector<HostEvent>& out) override {
    if (nowMicroseconds > kPatienceMicroseconds) out.push_back(HostEvent::QuitRequest());
  }
  // One microsecond past the limit, because Poll asks for a time strictly greater than it.
  int64_t WakeAtMicroseconds(int64_t) override { return kPatienceMicroseconds + 1; }
  void NoteInputWait(bool) override {}

 private:
  static constexpr int64_t kPatienceMicroseconds = 3600LL * 1000000;
};

std::string LineName(int line) {
  if (line <= kBoardLines)
    return "line " + std::to_string(line) + " (slot " + std::to_string(line) + ")";
  if (line <= kBoardLines + kPileLines) {
    return "line " + std::to_string(line) + " (stock entry " + std::to_string(line - kBoardLines) +
           ")";
  }
  if (line <= kBoardLines + 2 * kPileLines) {
    return "line " + std::to_string(line) + " (dealt pile entry " +
           std::to_string(line - kBoardLines - kPileLines) + ")";
  }
  return "line " + std::to_string(line);
}

// Reads the file the way the game's reader does, item by item, and names the first
// thing it would refuse.
std::string DescribeDamage(Machine& machine, std::string_view name) {
  machine.OpenFile(name, FilePurpose::ReadRecords);
  std::string problem;
  // Indexed by line number, so element 0 stays unused.
  int values[kLines + 1] = {};
  for (int line = 1; line <= kLines && problem.empty(); ++line) {
    const bool labelled = line > kBoardLines + 2 * kPileLines;
    // Each line holds two items. On a card line both are integers and the second overwrites the
    // first, so the card code is what stays in values; on a labelled line the first is text.
    for (int item = 0; item < 2 && problem.empty(); ++item) {
      if (machine.AtEndOfFile()) {
        problem = "the file ends in " + LineName(line) + " of " + std::to_string(kLines);
      } else if (labelled && item == 0) {
        machine.ReadTextField();
      } else {
        values[line] = machine.ReadIntegerField();
      }
    }
    if (problem.empty() && !labelled && (values[line] < 0 || values[line] > kHighestCode)) {
      problem = LineName(line) + " holds " + std::to_string(values[line]) +
                ", not a card code from 0 to 52";
    }
  }
  machine.CloseFile();
  if (!problem.empty()) return problem;
  // The stock count is the entry of the next card to deal: 1 means a full stock and 65 an empty
  // one, so 65 - next cards remain.
  const int next = values[kLines - 1];
  const int dealt = values[kLines];
  if (next < 1 || next > kStockSize + 1) {
    return "line 258 holds the stock count " + std::to_string(next) + ", not 1 to 65";
  }
  if (dealt < 0 || dealt > kStockSize) {
    return "line 259 holds the dealt count " + std::to_string(dealt) + ", not 0 to 64";
  }
  // The rest of the stock must still fit on the dealt pile. With next 60 and dealt 60, five cards
  // remain and 60 + 5 = 65 is over 64.
  if (dealt + kStockSize + 1 - next > kStockSize) {
    return "the dealt pile (" + std::to_string(dealt) + " cards) has no room for the " +
           std::to_string(kStockSize + 1 - next) + " cards still in the stock";
  }
  // Reached when the reader refused the file but none of the checks above found a reason.
  return "the game refuses it";
}

// A game file the game writes holds 259 short lines, under 3 KB; one many times that
// size is no game file, and is not read in whole.
constexpr size_t kLargestGameFileBytes = 64 * 1024;

enum class Whole : uint8_t { Read, Unreadable, TooLarge };

Whole ReadWhole(const std::filesystem::path& file, std::string& bytes) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return Whole::Unreadable;
  // One byte more than the limit is asked for, so a file of exactly 64 KiB can be told from a
  // larger one.
  bytes.resize(kLargestGameFileBytes + 1);
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A file shorter than the buffer sets the end and fail bits, which is the normal case here;
  // bad() singles out a real read error.
  if (in.bad()) return Whole::Unreadable;
  bytes.resize(static_cast<size_t>(in.gcount()));
  return bytes.size() > kLargestGameFileBytes ? Whole::TooLarge : Whole::Read;
}

}  // namespace

std::variant<TableState, std::string> ReadGameFileAsTheGameDoes(const std::filesystem::path& file,
                                                                FileMap& files) {
  std::error_code failure;
  std::string bytes;
  // Directories and other special files are turned away before they are opened, and so is a path
  // whose status cannot be had.
  if (!std::filesystem::is_regular_file(file, failure)) return "cannot read " + file.string();
  switch (ReadWhole(file, bytes)) {
    case Whole::Read:
      break;
    case Whole::Unreadable:
      return "cannot read " + file.string();
    case Whole::TooLarge:
      return file.string() + " is larger than a game file can be (" +
             std::to_string(kLargestGameFileBytes / 1024) + " KiB)";
  }
  return ReadGameBytesAsTheGameDoes(bytes, file.string(), files);
}

std::variant<TableState, std::string> ReadGameBytesAsTheGameDoes(const std::string& bytes,
                                                                 const std::string& name,
                                                                 FileMap& files) {
  // Replaces an entry of that name, and the caller's map keeps the new bytes even when the game
  // refuses them.
  files[std::string(kSavedGameName)] = bytes;
  QuietInput input;
  HeadlessSetup setup;
  setup.files = HeadlessFiles::InMemory;
  setup.problemsToStandardError = false;
  HeadlessHost host(input, setup);
  host.memoryFiles().files = files;
  auto program = std::make_unique<Program>(host);
  try {
    program->machine.SetGraphicsMode();
    LoadSpriteSet(program->machine, program->sprites);
    switch (ReadGameFile(*program, kSavedGameName)) {
      case GameFileRead::Loaded:
        return program->table;
      case GameFileRead::Missing:
        return "cannot read " + name;
      case GameFileRead::Damaged:
        // The reader says only that the file is damaged, so it is opened again from its start on
        // the same machine.
        return name + " is damaged: " + DescribeDamage(program->machine, kSavedGameName);
    }
  } catch (const ProgramEnd&) {
  }
  return "the game could not load its pictures to read " + name;
}

std::string GameFileText(const GamePosition& position) {
  std::string text;
  ForEachGameFileRecord(position, [&text](const GameFileRecord& record) {
    // An unlabelled record begins with its index, as in 5,12, and a labelled one with its label in
    // double quotes; each ends in CR LF.
    text += record.label.empty() ? std::to_string(record.index)
                                 : "\"" + std::string(record.label) + "\"";
    text += "," + std::to_string(record.value) + "\r\n";
  });
  return text;
}

}  // namespace twofold::solve
