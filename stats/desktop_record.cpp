#include "stats/desktop_record.h"

#include <langinfo.h>

#include <array>
#include <clocale>
#include <cstring>
#include <set>
#include <string_view>

#include "stats/stats_command.h"
#include "stats/table_judge.h"

namespace twofold {

namespace {

constexpr const char* kNoDataHome =
    "twofold: neither XDG_DATA_HOME nor HOME names an absolute directory: no game is recorded";

// A deal the solver cannot settle in this long, or in this much memory, is "unknown":
// the summary waits seconds a deal, not minutes.
constexpr std::array<std::string_view, 4> kSolverBounds{"--seconds", "5", "--memory", "512"};
// A solver still at work long after its own bound has hung: it is killed, the deal left
// to be asked another time.
constexpr double kSolverPatienceSeconds = 20;

// Each problem once: one that lasts (a record that cannot be written, say) would
// otherwise be said again at every game.
StatsFile::Report LinesTo(std::ostream& problems) {
  return [&problems, said = std::set<std::string>()](const std::string& line) mutable {
    if (said.insert(line).second) problems << line << '\n' << std::flush;
  };
}

// What the player's terminal takes, as the locale's character type says.
TerminalText TerminalTextHere() {
  const bool utf8 =
      std::setlocale(LC_CTYPE, "") != nullptr && std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  return utf8 ? TerminalText::Utf8 : TerminalText::Ascii;
}

}  // namespace

DesktopRecord::DesktopRecord(const char* xdgDataHome, const char* home, std::ostream& problems) {
  const std::optional<std::filesystem::path> directory = RecordDirectory(xdgDataHome, home);
  if (!directory) {
    problems << kNoDataHome << '\n';
    return;
  }
  // The recorder is built on the file, so the file must exist first.
  file_.emplace(*directory, LinesTo(problems));
  recorder_.emplace(*file_, clock_);
}

GameObserver* DesktopRecord::observer() {
  // The recorder exists only when a directory was found, so its presence tells whether games are
  // recorded.
  return recorder_ ? &*recorder_ : nullptr;
}

void DesktopRecord::ProgramEnded(const TableState& table) {
  if (recorder_) recorder_->ProgramEnded(table);
}

int PrintStats(const char* xdgDataHome, const char* home,
               const std::optional<std::filesystem::path>& solver, std::ostream& out,
               std::ostream& problems, const std::optional<std::filesystem::path>& firstDealTable) {
  const std::optional<std::filesystem::path> directory = RecordDirectory(xdgDataHome, home);
  if (!directory) {
    problems << "twofold: neither XDG_DATA_HOME nor HOME names an absolute directory: no record "
                "of games to show\n";
    return 1;
  }
  StatsFile file(*directory, LinesTo(problems));
  std::optional<SolverJudge> judge;
  if (solver) {
    judge.emplace(*solver, std::vector<std::string>(kSolverBounds.begin(), kSolverBounds.end()),
                  kSolverPatienceSeconds, LinesTo(problems));
  }
  std::optional<FirstDealTable> table;
  if (firstDealTable) {
    auto read = ReadFirstDealTable(*firstDealTable);
    if (auto* found = std::get_if<FirstDealTable>(&read)) {
      table = std::move(*found);
    } else {
      problems << "twofold: " << std::get<std::string>(read) << "; the solver is asked instead\n";
    }
  }
  if (!table) return ShowStats(file, judge ? &*judge : nullptr, out, TerminalTextHere());
  TableJudge tableJudge(std::move(table), judge ? &*judge : nullptr);
  return ShowStats(file, &tableJudge, judge.has_value(), out, TerminalTextHere());
}

}  // namespace twofold
