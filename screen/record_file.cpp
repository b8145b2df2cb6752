/*
 * Turns fields into comma-separated lines and back, and cuts 80-byte records out of a byte string.
 * The two item readers advance a position the caller owns: each skips blanks and line ends, takes
 * one item and then at most one separator, so repeated calls walk through the fields from line to
 * line. No state is kept between calls; the end of the data comes back as an empty optional or as
 * atEnd.
 */
#include "screen/record_file.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace twofold {

namespace {

constexpr char kEndOfFileMark = 26;

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}
bool IsLineEnd(char c) {
  return c == '\r' || c == '\n';
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Stops at a line end, which must stay in place for ConsumeSeparator.
void SkipBlanks(std::string_view data, size_t& position) {
  while (position < data.size() && IsBlank(data[position])) ++position;
}

void SkipBlanksAndLineEnds(std::string_view data, size_t& position) {
  while (position < data.size() && (IsBlank(data[position]) || IsLineEnd(data[position]))) {
    ++position;
  }
}

// Consumes one comma or one line end (CR LF, LF or CR) when one stands at position.
void ConsumeSeparator(std::string_view data, size_t& position) {
  if (position >= data.size()) return;
  const char c = data[position];
  if (c == ',' || c == '\n') {
    ++position;
  } else if (c == '\r') {
    ++position;
    if (position < data.size() && data[position] == '\n') ++position;
  }
}

// The leading sign and digits of an item, held to the 16-bit range.
int IntegerValueOf(std::string_view item) {
  // Parsing stops at the first character that is not a digit: "12ab" gives 12, and "abc" or a lone
  // "-" gives 0.
  size_t index = 0;
  bool negative = false;
  if (index < item.size() && (item[index] == '-' || item[index] == '+')) {
    negative = item[index] == '-';
    ++index;
  }
  int64_t magnitude = 0;
  while (index < item.size() && IsDigit(item[index])) {
    // Capping at every digit keeps a long number from overflowing. The cap is 32768, not 32767, so
    // that "-32768" keeps its value; "40000" becomes 32768 here and 32767 in the clamp below.
    magnitude = std::min<int64_t>(magnitude * 10 + (item[index] - '0'), 32768);
    ++index;
  }
  const int64_t value = negative ? -magnitude : magnitude;
  return static_cast<int>(std::clamp<int64_t>(value, -32768, 32767));
}

void AppendInteger(std::string& line, int value) {
  std::array<char, 16> digits{};
  const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value);
  line.append(digits.data(), result.ptr);
}

}  // namespace

std::string FormatRecord(std::span<const RecordField> fields) {
  std::string line;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) line.push_back(',');
    if (const int* number = std::get_if<int>(&fields[i])) {
      AppendInteger(line, *number);
    } else {
      line.push_back('"');
      line.append(std::get<std::string>(fields[i]));
      line.push_back('"');
    }
  }
  line.append("\r\n");
  return line;
}

std::string_view TextUpToEndMark(std::string_view bytes) {
  // Without a mark find gives npos, which min turns into the full size. The result points into the
  // caller's bytes and must not outlive them.
  return bytes.substr(0, std::min(bytes.find(kEndOfFileMark), bytes.size()));
}

// The position is a copy, so looking ahead does not move the caller's.
bool NoItemLeft(std::string_view data, size_t position) {
  SkipBlanksAndLineEnds(data, position);
  return position >= data.size();
}

std::optional<int> ReadIntegerItem(std::string_view data, size_t& position) {
  SkipBlanksAndLineEnds(data, position);
  if (position >= data.size()) return {};
  const size_t start = position;
  // A blank ends a number too, so "5 7" is two items. An empty field counts as 0: ",5" gives 0,
  // then 5.
  while (position < data.size() && data[position] != ',' && !IsLineEnd(data[position]) &&
         !IsBlank(data[position])) {
    ++position;
  }
  const int value = IntegerValueOf(data.substr(start, position - start));
  // In "7 ,8" the blank must go first; otherwise the comma would stay and be read as an extra 0.
  SkipBlanks(data, position);
  ConsumeSeparator(data, position);
  return value;
}

std::optional<std::string> ReadTextItem(std::string_view data, size_t& position) {
  SkipBlanksAndLineEnds(data, position);
  if (position >= data.size()) return {};
  std::string text;
  if (data[position] == '"') {
    const size_t start = position + 1;
    // Commas and line ends inside the quotes belong to the text. With no closing quote the text
    // runs to the end of the data, and position is held there.
    const size_t close = std::min(data.find('"', start), data.size());
    text = data.substr(start, close - start);
    position = std::min(close + 1, data.size());
    SkipBlanks(data, position);
  } else {
    const size_t start = position;
    while (position < data.size() && data[position] != ',' && !IsLineEnd(data[position])) {
      ++position;
    }
    size_t end = position;
    while (end > start && IsBlank(data[end - 1])) --end;
    text = data.substr(start, end - start);
  }
  ConsumeSeparator(data, position);
  return text;
}

FixedRecord FixedRecordAt(std::string_view data, int recordNumber) {
  FixedRecord record;
  if (recordNumber < 1) {
    record.atEnd = true;
    return record;
  }
  // Widened before multiplying, so a large record number cannot overflow an int. Record 3 starts
  // at byte 160.
  const uint64_t offset = uint64_t(recordNumber - 1) * kFixedRecordBytes;
  if (offset >= data.size()) {
    record.atEnd = true;
    return record;
  }
  const size_t available = std::min<size_t>(data.size() - offset, kFixedRecordBytes);
  std::memcpy(record.bytes.data(), data.data() + offset, available);
  // A partly filled record also counts as the end: of 200 bytes, record 3 gets 40 and keeps zeros
  // in the rest, while record 2 is full and leaves atEnd false.
  record.atEnd = available < kFixedRecordBytes;
  return record;
}

}  // namespace twofold
