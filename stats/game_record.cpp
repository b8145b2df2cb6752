#include "stats/game_record.h"

#include <array>
#include <charconv>
#include <optional>

#include "stats/position_text.h"

namespace twofold {

namespace {

constexpr size_t kFieldCount = 9;
// Longer than any game could take or be played with: a bigger number is damage.
constexpr int64_t kLargestCount = 999999999;

// A word as it stands in the file with the number of its enum value. ValueOf casts that number
// straight to the enum, so the tables below must keep in step with the enums, and a changed word
// would make files already written unreadable.
struct Named {
  std::string_view name;
  uint8_t value;
};

constexpr std::array<Named, 4> kOpenings{
    {{"new", 0}, {"unshuffled", 1}, {"replay", 2}, {"continued", 3}}};
constexpr std::array<Named, 3> kResults{{{"won", 0}, {"lost", 1}, {"open", 2}}};
// An empty field is a verdict too: it reads as value 0, and value 0 is written as nothing.
constexpr std::array<Named, 4> kVerdicts{{{"", 0}, {"yes", 1}, {"no", 2}, {"unknown", 3}}};

template <size_t N>
std::string_view NameOf(const std::array<Named, N>& names, uint8_t value) {
  for (const Named& named : names) {
    if (named.value == value) return named.name;
  }
  // A value missing from the table is written as its first name instead of failing.
  return names[0].name;
}

template <typename Enum, size_t N>
std::optional<Enum> ValueOf(const std::array<Named, N>& names, std::string_view text) {
  for (const Named& named : names) {
    if (named.name == text) return static_cast<Enum>(named.value);
  }
  return std::nullopt;
}

bool DigitsAt(std::string_view text, std::initializer_list<size_t> places) {
  for (const size_t at : places) {
    // Indexes without a check, so callers test the text's size first; && keeps that order for
    // them.
    if (text[at] < '0' || text[at] > '9') return false;
  }
  return true;
}

bool IsStartedText(std::string_view text) {
  // Tests the shape alone: 19 characters with digits and separators in their places.
  return text.size() == 19 && text[4] == '-' && text[7] == '-' && text[10] == 'T' &&
         text[13] == ':' && text[16] == ':' &&
         DigitsAt(text, {0, 1, 2, 3, 5, 6, 8, 9, 11, 12, 14, 15, 17, 18});
}

// The random generator's state at a shuffle: 24 bits, in decimal without leading zeros.
bool IsSeedStateName(std::string_view text) {
  constexpr uint32_t kLargestState = (1u << 24) - 1;
  // 16777215, the largest state, has 8 digits, and any 8 digits fit in 32 bits. Refusing "07"
  // while taking "0" leaves each state a single name.
  if (text.empty() || text.size() > 8 || (text.size() > 1 && text[0] == '0')) return false;
  uint32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && value <= kLargestState;
}

bool IsDealName(std::string_view text) {
  // The empty name is accepted, so a game may stand in the record without one.
  if (text.empty() || text == "unshuffled" || IsSeedStateName(text)) return true;
  return text.size() == 11 && text[2] == ':' && text[5] == ':' && text[8] == '.' &&
         DigitsAt(text, {0, 1, 3, 4, 6, 7, 9, 10});
}

std::optional<int64_t> Count(std::string_view text) {
  // Nine characters at most, the length of kLargestCount.
  if (text.empty() || text.size() > 9) return std::nullopt;
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars takes a minus sign for a signed type, so "-5" parses and is turned away only by the
  // last test.
  if (error != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
  if (value > kLargestCount) return std::nullopt;
  return value;
}

std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  for (;;) {
    const size_t comma = line.find(',');
    // Without a comma left, the length is npos and substr takes the rest. An empty field still
    // counts: "a,,b" gives three, "a," two and an empty line one. The views point into the
    // caller's text, and there is no quoting, so no field can hold a comma.
    fields.push_back(line.substr(0, comma));
    if (comma == std::string_view::npos) return fields;
    line.remove_prefix(comma + 1);
  }
}

std::variant<GameRecord, std::string> ParseLine(std::string_view line) {
  const std::vector<std::string_view> fields = Fields(line);
  // Comes first because the fields are taken by fixed index from here on.
  if (fields.size() != kFieldCount) return std::string("not the record's nine fields");
  GameRecord record;
  if (!IsStartedText(fields[0])) return std::string("no date and time it started");
  record.started = std::string(fields[0]);
  const auto opening = ValueOf<GameOpening>(kOpenings, fields[1]);
  if (!opening) return std::string("no way a game starts");
  record.opening = *opening;
  if (!IsDealName(fields[2])) return std::string("no deal's name");
  record.deal = std::string(fields[2]);
  // The position is parsed only to prove that it can be; the record keeps the text itself.
  if (!PositionFromText(fields[3])) return std::string("no start position");
  record.start = std::string(fields[3]);
  const auto moves = Count(fields[4]);
  const auto seconds = Count(fields[5]);
  if (!moves || !seconds) return std::string("no count of moves and seconds");
  record.moves = *moves;
  record.seconds = *seconds;
  const auto result = ValueOf<GameResult>(kResults, fields[6]);
  if (!result) return std::string("no result");
  record.result = *result;
  // Unlike the start, the end position may be empty.
  if (!fields[7].empty() && !PositionFromText(fields[7])) return std::string("no end position");
  record.end = std::string(fields[7]);
  const auto winnable = ValueOf<Winnable>(kVerdicts, fields[8]);
  if (!winnable) return std::string("no verdict");
  record.winnable = *winnable;
  return record;
}

// The order of the fields must match the indexes in ParseLine. Nothing is checked here, and the
// line end is left to the caller.
std::string RecordLine(const GameRecord& record) {
  std::string line = record.started;
  line += ",";
  line += NameOf(kOpenings, static_cast<uint8_t>(record.opening));
  line += "," + record.deal + "," + record.start + "," + std::to_string(record.moves) + "," +
          std::to_string(record.seconds) + ",";
  line += NameOf(kResults, static_cast<uint8_t>(record.result));
  line += "," + record.end + ",";
  line += NameOf(kVerdicts, static_cast<uint8_t>(record.winnable));
  return line;
}

}  // namespace

// The format a file's first line names: 1 for the header itself, nothing when it is
// neither.
std::optional<int> FormatOf(std::string_view firstLine) {
  if (firstLine == kRecordHeader) return 1;
  if (!firstLine.starts_with(kRecordFormatPrefix)) return std::nullopt;
  firstLine.remove_prefix(kRecordFormatPrefix.size());
  // Nine digits fit in an int, and a leading zero is refused so that a format has one spelling.
  if (firstLine.empty() || firstLine.size() > 9 || firstLine[0] == '0') return std::nullopt;
  int format = 0;
  const auto [end, error] =
      std::from_chars(firstLine.data(), firstLine.data() + firstLine.size(), format);
  // Format 1 has no line of its own, so a first line that names it is no valid start.
  if (error != std::errc() || end != firstLine.data() + firstLine.size() || format < 2) {
    return std::nullopt;
  }
  return format;
}

// Without games the text is still two lines, the format's and the header, which ParseRecordFile
// reads back as an empty record.
std::string RecordFileText(const std::vector<GameRecord>& records) {
  std::string text(kRecordFormatPrefix);
  text += std::to_string(kRecordFormat) + "\n";
  text += kRecordHeader;
  text += "\n";
  for (const GameRecord& record : records) text += RecordLine(record) + "\n";
  return text;
}

std::variant<std::vector<GameRecord>, RecordProblem> ParseRecordFile(std::string_view text) {
  std::vector<GameRecord> records;
  if (text.empty()) return records;
  int lineNumber = 0;
  // The lines before the games: the header alone in format 1, the format's line and
  // the header since.
  int headerLine = 1;
  while (!text.empty()) {
    ++lineNumber;
    const size_t end = text.find('\n');
    // Each line needs its line end, the last one too. A line cut just before its verdict "yes"
    // would otherwise still have nine fields and pass as one with an empty verdict.
    if (end == std::string_view::npos) return RecordProblem{lineNumber, "the line is cut short"};
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end + 1);
    if (lineNumber == 1) {
      const std::optional<int> format = FormatOf(line);
      if (!format) return RecordProblem{1, "not the record's header"};
      // Tested before any game is read, since a newer format's lines may mean something else. Only
      // this problem sets the last member to true, which tells it from damage.
      if (*format > kRecordFormat) {
        return RecordProblem{1, "format " + std::to_string(*format) + ", newer than this twofold's",
                             true};
      }
      if (*format > 1) headerLine = 2;
      continue;
    }
    if (lineNumber == headerLine) {
      if (line != kRecordHeader) return RecordProblem{lineNumber, "not the record's header"};
      continue;
    }
    auto parsed = ParseLine(line);
    if (auto* message = std::get_if<std::string>(&parsed)) {
      // Message points into parsed, which is not used again, so its text can be moved out.
      return RecordProblem{lineNumber, std::move(*message)};
    }
    records.push_back(std::get<GameRecord>(std::move(parsed)));
  }
  if (lineNumber < headerLine) return RecordProblem{headerLine, "no header"};
  return records;
}

}  // namespace twofold
