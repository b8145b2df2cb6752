// Record files: comma-separated fields on CR LF lines, and 80-byte fixed records.
// Reading and writing here work on whole files held as strings; the machine moves
// them to and from the host.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace twofold {

using RecordField = std::variant<int, std::string>;

inline constexpr size_t kFixedRecordBytes = 80;

struct FixedRecord {
  std::array<uint8_t, kFixedRecordBytes> bytes{};
  bool atEnd = false;  // the read reached past the end of the file
};

enum class RecordFileMode : uint8_t { Closed, Reading, Writing, Fixed };

struct RecordFile {
  RecordFileMode mode = RecordFileMode::Closed;
  std::string name;
  std::string data;     // the bytes read, or the lines written so far
  size_t position = 0;  // next byte to read
  bool fixedAtEnd = false;
};

// One line: integers in decimal, texts in double quotes, one comma between, CR LF.
std::string FormatRecord(std::span<const RecordField> fields);

// A text file ends at its first character 26.
std::string_view TextUpToEndMark(std::string_view bytes);

// The next field from position, which moves past it and its separator; nothing when
// only blanks and line ends are left.
std::optional<int> ReadIntegerItem(std::string_view data, size_t& position);
std::optional<std::string> ReadTextItem(std::string_view data, size_t& position);
bool NoItemLeft(std::string_view data, size_t position);

// Record n (from 1) of 80 bytes; zeros past the end of the data.
FixedRecord FixedRecordAt(std::string_view data, int recordNumber);

}  // namespace twofold
