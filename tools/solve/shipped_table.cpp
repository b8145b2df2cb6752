/*
 * Turns a study table into a string with one letter for each seed value, writes it out as the
 * table of first deals, and looks a verdict up in such a table. ShipTable reads the CSV, lets
 * ShippedLetters check and translate it, and replaces the output when the text differs.
 * VerdictFromTable goes the other way, from start time to seed value to verdict. The index of a
 * letter is its seed value, so the checks on row order are what keep the two directions in
 * agreement.
 */
#include "tools/solve/shipped_table.h"

#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "tools/solve/compact_line.h"
#include "tools/solve/first_deals.h"
#include "tools/solve/single_solve.h"

namespace twofold::solve {

namespace {

// NeverDealt is asked before the verdict, so such a row gives N whatever its verdict says.
char LetterOf(const StudyRow& row) {
  if (row.NeverDealt()) return 'N';
  switch (row.verdict) {
    case solver::Verdict::Winnable:
      return 'W';
    case solver::Verdict::NotWinnable:
      return 'L';
    case solver::Verdict::Unknown:
      break;
  }
  return 'U';
}

std::string ReadAll(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// Beside the program in a build tree, else where the build installs it.
std::optional<std::filesystem::path> ShippedTablePath(const SolveOptions& options) {
  if (!options.shippedTable.empty()) return options.shippedTable;
  return FindFirstDealTable(TWOFOLD_INSTALLED_FIRST_DEALS);
}

}  // namespace

std::string ShippedLetters(const StudyTable& table, std::string& problem) {
  const std::vector<std::optional<int64_t>> starts = EarliestStartTimes();
  // Seeds past the last row keep what is set here: for a table of 100 rows, letters 100 onward
  // stay U or N.
  std::string letters(kSeedValues, 'U');
  for (int seed = 0; seed < kSeedValues; ++seed) {
    if (!starts[seed]) letters[seed] = 'N';
  }
  // Checked before the loop, which uses the row number as an index into starts and letters.
  if (table.rows.size() > static_cast<size_t>(kSeedValues)) {
    problem = "it holds more rows than there are seed values";
    return {};
  }
  for (size_t i = 0; i < table.rows.size(); ++i) {
    const StudyRow& row = table.rows[i];
    const std::string line = "line " + std::to_string(i + 2) + ": ";
    if (row.seed != static_cast<int>(i)) {
      problem = line + "seed " + std::to_string(row.seed) + " where seed " + std::to_string(i) +
                " comes: not a study of first deals in seed order";
      return {};
    }
    if (row.dealMicroseconds != starts[i]) {
      problem = line + "its time is not the earliest that deals seed " + std::to_string(i);
      return {};
    }
    if (LetterOf(row) == 'W' && CompactLineMoves(row.line) != row.moves) {
      problem = line + "its winning line does not hold its " + std::to_string(row.moves) + " moves";
      return {};
    }
    letters[i] = LetterOf(row);
  }
  return letters;
}

int ShipTable(const SolveOptions& options) {
  const std::string csv = options.tablePath.string();
  const std::string out = options.shipPath.string();
  StudyTable table;
  struct stat status {};
  if (::stat(csv.c_str(), &status) == 0) {
    auto read = ReadStudyTableFile(csv);
    if (const auto* error = std::get_if<TableError>(&read)) {
      std::cerr << "twofold-solve: cannot ship " << csv << ": " << ErrorText(*error) << '\n';
      return kStatusBadInput;
    }
    table = std::get<StudyTable>(std::move(read));
  }
  std::string problem;
  const std::string letters = ShippedLetters(table, problem);
  if (!problem.empty()) {
    std::cerr << "twofold-solve: cannot ship " << csv << ": " << problem << '\n';
    return kStatusBadInput;
  }
  const std::string text = FirstDealTableText(letters);
  // An output that cannot be opened reads as empty text, so a first run goes on to write it.
  if (ReadAll(out) == text) return 0;
  const std::string beside = out + ".new";
  {
    std::ofstream file(beside, std::ios::binary | std::ios::trunc);
    file << text;
    // Closing flushes the buffer, so a full disk shows in the stream state tested next.
    file.close();
    if (!file) {
      std::cerr << "twofold-solve: cannot write " << beside << '\n';
      return kStatusBadInput;
    }
  }
  // The rename puts the whole file in place in one step; a failed write above leaves the old table
  // as it was.
  if (std::rename(beside.c_str(), out.c_str()) != 0) {
    std::cerr << "twofold-solve: cannot write " << out << '\n';
    return kStatusBadInput;
  }
  return 0;
}

std::optional<solver::Verdict> VerdictFromTable(const SolveOptions& options,
                                                int64_t startMicroseconds, std::string& problem) {
  const std::optional<std::filesystem::path> path = ShippedTablePath(options);
  if (!path) return std::nullopt;
  auto read = ReadFirstDealTable(*path);
  if (const auto* why = std::get_if<std::string>(&read)) {
    problem = *why;
    return std::nullopt;
  }
  // A seed the table marks as neither gives no verdict and no problem, so the caller searches
  // without a message.
  switch (std::get<FirstDealTable>(read).At(SeedValueAt(startMicroseconds))) {
    case FirstDealVerdict::Winnable:
      return solver::Verdict::Winnable;
    case FirstDealVerdict::NotWinnable:
      return solver::Verdict::NotWinnable;
    default:
      return std::nullopt;
  }
}

}  // namespace twofold::solve
