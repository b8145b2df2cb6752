// A study's table kept whole on disk while the rows come in order: a row after the
// last one on disk is appended in one write; a change to a row already there (an
// unknown row settled by a retry), or a table new to this run, replaces the file in one
// piece (written beside it, then renamed over it), at most every few seconds and at the
// end. A stopped run never leaves a cut or missing row of what the file held; a write
// that fails is reported at once, with the row it was for, and the file is left whole.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "tools/solve/study_table.h"

namespace twofold::solve {

class TableWriter {
 public:
  // onDisk: the whole rows the file holds, which it keeps until they are replaced;
  // nothing: the file is not yet this table (absent, or to be replaced).
  TableWriter(std::string path, std::optional<std::vector<StudyRow>> onDisk, bool replaceAtOnce);
  ~TableWriter();
  TableWriter(const TableWriter&) = delete;
  TableWriter& operator=(const TableWriter&) = delete;

  // Each returns empty, or what could not be written.
  std::string Start();
  // The row of the study's deal at index, called in order of the index from 0.
  std::string Row(size_t index, const StudyRow& row);
  // A run that failed leaves a file that was not yet this table as it was.
  std::string Finish(bool runSucceeded = true);

  // How long a changed row may wait for its replacement.
  static constexpr std::chrono::seconds kReplaceEvery{10};

 private:
  std::string Append(const StudyRow& row);
  std::string Replace(const std::string& forRow);

  std::string path_;
  std::vector<StudyRow> disk_;    // what the file holds
  std::vector<StudyRow> wanted_;  // what it is to hold
  bool dirty_ = false;            // wanted_ differs from disk_ in a row disk_ holds
  bool replaceAtOnce_ = false;
  bool replacedOnce_ = false;
  bool ours_ = false;  // the file holds this table's rows (or a first replacement made it so)
  int appendFd_ = -1;
  std::chrono::steady_clock::time_point lastReplace_;
};

}  // namespace twofold::solve
