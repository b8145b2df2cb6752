/*
 * Writes study rows as CSV and reads them back under strict checks. ReadStudyTableFile vets the
 * file and hands it to ReadStudyTable, which chooses the row format by the header, splits each
 * line with Fields and lets a RowReader check and fill a StudyRow. The first bad line ends the
 * reading with a TableError, so a caller gets either every whole row or none. A last line without
 * its newline is the one exception: it is left out and flagged in lastLineCut. CsvHeader and
 * CsvLine produce the current format, and Row must accept what they write.
 */
#include "tools/solve/study_table.h"

#include <sys/stat.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string_view>

#include "tools/replay/replay_script.h"
#include "tools/solve/compact_line.h"
#include "tools/solve/first_deals.h"
#include "tools/solve/single_solve.h"

namespace twofold::solve {

namespace {

// The order of these names is repeated in CsvLine and in the column numbers of RowReader::Row, and
// their number in kColumns, so a change to one needs a change to all.
constexpr std::string_view kHeader =
    "seed,time,same_as,verdict,moves,states,seconds,peak_mb,bound_seconds,bound_mb,solver,line";
// The first studies' tables, read for their figures: the time named the deal.
constexpr std::string_view kFirstHeader = "time,verdict,moves,states,seconds,peak_mb";
constexpr size_t kColumns = 12;
constexpr size_t kFirstColumns = 6;
// Stands in the verdict column but is no solver::Verdict; reading and writing treat it apart.
constexpr std::string_view kNeverDealt = "never dealt";
// Far beyond any row (a line of a thousand moves is about 2,000 characters) and any
// table of every first deal.
constexpr size_t kLongestLine = 64 * 1024;
constexpr uintmax_t kLargestTableBytes = uintmax_t{1} << 30;

// The views point into the caller's line and must not outlive it. Empty fields are kept, so 7,,x
// gives three, and an empty line gives one. There is no quoting: every comma separates.
std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  size_t start = 0;
  while (true) {
    const size_t comma = line.find(',', start);
    fields.push_back(line.substr(start, comma == std::string_view::npos ? comma : comma - start));
    if (comma == std::string_view::npos) return fields;
    start = comma + 1;
  }
}

template <typename Number>
std::optional<Number> WholeNumber(std::string_view text) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be used up, so 12x is refused, as are an empty field and a number too
  // large for the type.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<double> Measure(std::string_view text) {
  if (text.empty() || text.size() > 32) return std::nullopt;
  // strtod needs a terminated string, which a view into the line does not give.
  const std::string copy(text);
  char* end = nullptr;
  const double value = std::strtod(copy.c_str(), &end);
  // strtod also reads inf and nan, and nan would pass the test for a negative value, so finiteness
  // is checked on its own.
  if (end != copy.c_str() + copy.size() || !std::isfinite(value) || value < 0) return std::nullopt;
  return value;
}

std::optional<solver::Verdict> VerdictOf(std::string_view text) {
  for (const solver::Verdict verdict :
       {solver::Verdict::Winnable, solver::Verdict::NotWinnable, solver::Verdict::Unknown}) {
    // Compares with the names the writer uses, so the two directions cannot drift apart.
    if (text == VerdictName(verdict)) return verdict;
  }
  return std::nullopt;
}

// Checks one line's fields against a format and fills a row. Each check returns false through
// Fail, which keeps only the first message, so checks can be chained and stop at the first fault.
// The checks index fields without looking at its size, so Row and FirstRow compare the number of
// columns first.
struct RowReader {
  std::vector<std::string_view> fields;
  std::string problem;

  bool Fail(std::string message) {
    if (problem.empty()) problem = std::move(message);
    return false;
  }

  // Both limits are inclusive, and the target is left untouched when the check fails.
  template <typename Number>
  bool Count(size_t column, std::string_view name, Number lowest, Number highest, Number& into) {
    const auto value = WholeNumber<Number>(fields[column]);
    if (!value || *value < lowest || *value > highest) {
      return Fail("the " + std::string(name) + " \"" + std::string(fields[column]) +
                  "\" is not a whole number from " + std::to_string(lowest) + " to " +
                  std::to_string(highest));
    }
    into = *value;
    return true;
  }

  bool Figure(size_t column, std::string_view name, double& into) {
    const auto value = Measure(fields[column]);
    if (!value) {
      return Fail("the " + std::string(name) + " \"" + std::string(fields[column]) +
                  "\" is not a finite number of at least 0");
    }
    into = *value;
    return true;
  }

  // Time must have run before this, since the absence of a time decides which words are allowed:
  // never dealt only without a time, a real verdict only with one. A never dealt row keeps the
  // default verdict.
  bool Verdict(size_t column, StudyRow& row) {
    if (fields[column] == kNeverDealt && !row.dealMicroseconds) return true;
    const auto verdict = VerdictOf(fields[column]);
    if (!verdict) {
      return Fail("the verdict \"" + std::string(fields[column]) +
                  "\" is not winnable, not winnable or unknown" +
                  (row.dealMicroseconds ? "" : ", nor never dealt for a row without a time"));
    }
    if (!row.dealMicroseconds) return Fail("a row without a time must say never dealt");
    row.verdict = *verdict;
    return true;
  }

  bool Time(size_t column, StudyRow& row) {
    if (fields[column].empty()) return true;
    row.dealMicroseconds = ParseTimeOfDay(fields[column]);
    // HH:MM:SS.hh has 11 characters, so the length test refuses any other spelling that
    // ParseTimeOfDay might accept.
    if (!row.dealMicroseconds || fields[column].size() != 11) {
      return Fail("the time \"" + std::string(fields[column]) + "\" is not HH:MM:SS.hh");
    }
    return true;
  }

  bool Row(StudyRow& row) {
    if (fields.size() != kColumns) {
      return Fail("it has " + std::to_string(fields.size()) + " columns, not " +
                  std::to_string(kColumns));
    }
    if (!Count<int>(0, "seed", 0, kSeedValues - 1, row.seed) || !Time(1, row)) return false;
    if (!fields[2].empty()) {
      int sameAs = 0;
      // The limit depends on the seed read just above: same_as must name a lower seed. For seed 0
      // the range is 0 to -1, so no value passes.
      if (!Count<int>(2, "same_as seed", 0, row.seed - 1, sameAs)) return false;
      row.sameAs = sameAs;
    }
    if (!Verdict(3, row) || !Count<size_t>(4, "move count", 0, 100000, row.moves) ||
        !Count<uint64_t>(5, "state count", 0, UINT64_MAX, row.states) ||
        !Figure(6, "seconds", row.seconds) || !Figure(7, "peak_mb", row.peakMegabytes) ||
        !Figure(8, "bound_seconds", row.boundSeconds) ||
        !Count<int>(9, "bound_mb", 0, 1 << 30, row.boundMegabytes) ||
        !Count<int>(10, "solver version", 0, 1 << 30, row.solverVersion)) {
      return false;
    }
    row.line = std::string(fields[11]);
    const bool winnable = row.dealMicroseconds && row.verdict == solver::Verdict::Winnable;
    // Equal values are the two faults: winnable with an empty line, or not winnable with a line
    // present.
    if (winnable == row.line.empty()) {
      return Fail(winnable ? "a winnable row without its line" : "a line in a row not winnable");
    }
    // Also reached with an empty line, for every row that is not winnable, so CompactLineProblem
    // has to find nothing wrong with that.
    if (const std::string wrong = CompactLineProblem(row.line); !wrong.empty()) {
      return Fail("its line " + wrong);
    }
    return true;
  }

  // This format has no seed column, so the seed is worked out from the time, which is required
  // here. Bounds, solver version and line keep the defaults of StudyRow.
  bool FirstRow(StudyRow& row) {
    if (fields.size() != kFirstColumns) {
      return Fail("it has " + std::to_string(fields.size()) + " columns, not " +
                  std::to_string(kFirstColumns));
    }
    if (!Time(0, row)) return false;
    if (!row.dealMicroseconds) return Fail("it has no time");
    row.seed = SeedValueAt(*row.dealMicroseconds);
    return Verdict(1, row) && Count<size_t>(2, "move count", 0, 100000, row.moves) &&
           Count<uint64_t>(3, "state count", 0, UINT64_MAX, row.states) &&
           Figure(4, "seconds", row.seconds) && Figure(5, "peak_mb", row.peakMegabytes);
  }
};

std::string Number(const char* format, double value) {
  char text[48] = {};
  std::snprintf(text, sizeof text, format, value);
  return text;
}

}  // namespace

std::string VerdictName(solver::Verdict verdict) {
  switch (verdict) {
    case solver::Verdict::Winnable:
      return "winnable";
    case solver::Verdict::NotWinnable:
      return "not winnable";
    case solver::Verdict::Unknown:
      break;
  }
  return "unknown";
}

std::string VerdictText(const StudyRow& row) {
  return row.NeverDealt() ? std::string(kNeverDealt) : VerdictName(row.verdict);
}

std::string CsvHeader() {
  return std::string(kHeader) + '\n';
}

// A missing time or same_as still writes its comma, so a never dealt row for seed 7 begins
// 7,,,never dealt. The text in row.line must contain no comma or newline, or the reader would
// split it. The closing newline is what marks a row as whole.
std::string CsvLine(const StudyRow& row) {
  std::string line = std::to_string(row.seed) + ',';
  if (row.dealMicroseconds) line += TimeOfDayName(*row.dealMicroseconds);
  line += ',';
  if (row.sameAs) line += std::to_string(*row.sameAs);
  line += ',' + VerdictText(row) + ',' + std::to_string(row.moves) + ',' +
          std::to_string(row.states) + ',' + Number("%.4f", row.seconds) + ',' +
          Number("%.1f", row.peakMegabytes) + ',' + Number("%g", row.boundSeconds) + ',' +
          std::to_string(row.boundMegabytes) + ',' + std::to_string(row.solverVersion) + ',' +
          row.line + '\n';
  return line;
}

std::variant<StudyTable, TableError> ReadStudyTable(std::istream& csv) {
  StudyTable table;
  std::string line;
  // getline reaches the end of the stream only when no newline follows, so a header without one is
  // refused as incomplete.
  if (!std::getline(csv, line) || csv.eof()) {
    return TableError{1, "its first line is not a whole header"};
  }
  const bool first = line == kFirstHeader;
  if (!first && line != kHeader) {
    return TableError{1, "its first line is not the study's header (" + std::string(kHeader) + ")"};
  }
  for (int number = 2; std::getline(csv, line); ++number) {
    // Text was read but no newline ended it, so the row may have been cut anywhere, even inside a
    // number that still parses. It is dropped unread. A file ending in a newline never gets here,
    // because the next getline fails instead.
    if (csv.eof()) {
      table.lastLineCut = true;
      break;
    }
    if (line.size() > kLongestLine) return TableError{number, "the line is far too long"};
    // The reader's views last only until the next getline reuses line; the row survives because
    // Row copies its text.
    RowReader reader{Fields(line), {}};
    StudyRow row;
    if (!(first ? reader.FirstRow(row) : reader.Row(row))) {
      return TableError{number, reader.problem};
    }
    table.rows.push_back(std::move(row));
  }
  // The loop also ends on a read error, which must not pass for the end of the table. Line number
  // 0 means the fault belongs to the file as a whole.
  if (csv.bad()) return TableError{0, "it could not be read to its end"};
  return table;
}

std::variant<StudyTable, TableError> ReadStudyTableFile(const std::string& path) {
  struct stat status {};
  // stat follows symbolic links, so a table may be read through one. Type and size are checked
  // before opening, since opening a pipe could wait without end and all rows are held in memory.
  if (::stat(path.c_str(), &status) != 0) return TableError{0, "cannot read it"};
  if (!S_ISREG(status.st_mode)) return TableError{0, "it is not a regular file"};
  if (static_cast<uintmax_t>(status.st_size) > kLargestTableBytes) {
    return TableError{0, "it is larger than any study's table can be"};
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) return TableError{0, "cannot read it"};
  return ReadStudyTable(file);
}

std::string ErrorText(const TableError& error) {
  if (error.lineNumber == 0) return error.message;
  return "line " + std::to_string(error.lineNumber) + ": " + error.message;
}

}  // namespace twofold::solve
