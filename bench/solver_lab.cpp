// The solver's laboratory: the search run on chosen deals, one core a deal, each deal's
// verdict and figures on a line, so that a change of the search can be measured on the
// same deals before and after (docs/solver.md).
//
//   twofold_solver_lab [--seconds S] [--memory MB] [--threads T] [--solve-threads T]
//                      [--beams [--schedule W:F,D,P,B,E;...] | --complete]
//                      [--trace | --show] [--data DIR] DEALS
//
// DEALS is a file of deal names (HH:MM:SS.hh), one a line, or "-" for standard input; a
// line may carry more after a comma (a study's CSV row), which is ignored. --beams runs
// the beams alone and --complete the complete search alone; --solve-threads gives each
// solve threads of its own (the complete search on one, the beams on the rest); --trace prints what
// the solve met, --show only lays the deals out.
#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "solver/beam_search.h"
#include "solver/position.h"
#include "solver/search.h"
#include "solver/search_state.h"
#include "tools/replay/replay_script.h"
#include "tools/solve/named_deal.h"
#include "tools/solve/play_files.h"
#include "tools/solve/trace_report.h"

namespace {

using namespace twofold;
using Clock = std::chrono::steady_clock;

// Run turns each value into one call: Whole into solver::Solve, Beams into BeamsAlone, Complete
// into solver::CompleteSearch. Of --beams and --complete the one given last wins, as both set the
// same field.
enum class Search : uint8_t { Whole, Beams, Complete };

struct Arguments {
  double seconds = 10;
  int memoryMegabytes = 1024;
  int threads = 1;       // deals side by side
  int solveThreads = 1;  // threads of one solve
  Search search = Search::Whole;
  bool trace = false;
  bool show = false;
  // Read by BeamsAlone alone; the other two searches never see it.
  std::vector<solver::Beam> schedule;  // --beams with a schedule of one's own
  std::string data = TWOFOLD_DATA_DIR;
  std::string deals;
};

template <typename Number>
bool Take(std::string_view text, Number& into) {
  // A failed from_chars leaves the target as it was, so a default survives until the caller gives
  // up. It skips no leading blanks and takes no plus sign.
  return std::from_chars(text.data(), text.data() + text.size(), into).ec == std::errc();
}

// "WIDTH:F,D,P,B,E;..." — each beam's width and weights (foundations, dealt away,
// dealt pile, breaks, empty columns).
bool ParseSchedule(std::string_view text, std::vector<solver::Beam>& schedule) {
  while (!text.empty()) {
    // The last beam has no semicolon after it, so find gives npos and the minimum turns that into
    // the rest of the text.
    const size_t end = std::min(text.find(';'), text.size());
    const std::string_view beamText = text.substr(0, end);
    // The extra one skips the semicolon itself. It is capped because remove_prefix must not go
    // past the end. A semicolon closing the whole text is therefore harmless, while two in a row
    // leave a beam without a colon, which is refused.
    text.remove_prefix(std::min(end + 1, text.size()));
    solver::Beam beam;
    const size_t colon = beamText.find(':');
    if (colon == std::string_view::npos || !Take(beamText.substr(0, colon), beam.width))
      return false;
    std::array<int, 5> weights{};
    std::string_view rest = beamText.substr(colon + 1);
    for (int& weight : weights) {
      const size_t comma = std::min(rest.find(','), rest.size());
      // With fewer than five weights the rest is already empty here, and reading a number from
      // nothing fails: "300:1,2" is refused at the third weight.
      if (!Take(rest.substr(0, comma), weight)) return false;
      rest.remove_prefix(std::min(comma + 1, rest.size()));
    }
    beam.weights = {weights[0], weights[1], weights[2], weights[3], weights[4]};
    schedule.push_back(beam);
  }
  // An empty text never enters the loop, and is refused here.
  return !schedule.empty();
}

bool Parse(int argc, char** argv, Arguments& arguments) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view word = argv[i];
    const bool hasValue = i + 1 < argc;
    bool ok = true;
    if (word == "--show") {
      arguments.show = true;
    } else if (word == "--trace") {
      arguments.trace = true;
    } else if (word == "--beams") {
      arguments.search = Search::Beams;
    } else if (word == "--complete") {
      arguments.search = Search::Complete;
    } else if (word == "--seconds" && hasValue) {
      ok = Take(argv[++i], arguments.seconds);
    } else if (word == "--memory" && hasValue) {
      ok = Take(argv[++i], arguments.memoryMegabytes);
    } else if (word == "--threads" && hasValue) {
      ok = Take(argv[++i], arguments.threads);
    } else if (word == "--solve-threads" && hasValue) {
      ok = Take(argv[++i], arguments.solveThreads);
    } else if (word == "--schedule" && hasValue) {
      ok = ParseSchedule(argv[++i], arguments.schedule);
    } else if (word == "--data" && hasValue) {
      arguments.data = argv[++i];
    } else if (arguments.deals.empty()) {
      // The first word no option claims is the deals file, "-" included; a second one is an error.
      arguments.deals = std::string(word);
    } else {
      ok = false;
    }
    if (!ok) return false;
  }
  return !arguments.deals.empty();
}

std::vector<std::string> ReadNames(std::istream& in) {
  std::vector<std::string> names;
  std::string line;
  while (std::getline(in, line)) {
    // Without a comma find gives npos, and substr then keeps the whole line.
    line = line.substr(0, line.find(','));
    // Blank lines and a table's heading drop out here. The workers in main dereference
    // ParseTimeOfDay without a check, so only names it accepts may get through.
    if (ParseTimeOfDay(line)) names.push_back(line);
  }
  return names;
}

// Codes run from 1 to 52, thirteen to a suit, and 0 is no card. Code 27 gives 26 % 13 = 0 and 26 /
// 13 = 2, so "Ac"; code 52 gives 12 and 3, so "Ks".
std::string CardText(int code) {
  static constexpr std::string_view kRanks = "A23456789TJQK";
  static constexpr std::string_view kSuits = "hdcs";
  if (code == 0) return "--";
  return {kRanks[(code - 1) % 13], kSuits[(code - 1) / 13]};
}

// The columns stand side by side, so the text is built row by row across them; a column that has
// ended is padded with blanks to keep the later ones aligned.
std::string Layout(const solver::Position& position) {
  std::string text;
  for (size_t row = 0; row < 12; ++row) {
    std::string line = "  ";
    bool any = false;
    for (const auto& column : position.columns) {
      any = any || row < column.size();
      line.append(row < column.size() ? CardText(column[row]) : "  ").append(" ");
    }
    // The first row that no column reaches ends the table, and its line of blanks is thrown away.
    if (!any) break;
    text.append(line).append("\n");
  }
  text.append("  foundations:");
  for (const int top : position.foundationTops) text.append(" ").append(CardText(top));
  text.append("\n  deal:");
  for (size_t i = 0; i < position.dealSequence.size(); ++i) {
    text.append(" ").append(CardText(position.dealSequence[i]));
    // The bar stands after the last card dealt: with dealtCount 3 it follows index 2. With 0 none
    // is drawn.
    if (static_cast<int>(i) + 1 == position.dealtCount) text.append(" |");
  }
  return text.append("\n");
}

const char* VerdictText(solver::Verdict verdict) {
  switch (verdict) {
    case solver::Verdict::Winnable:
      return "winnable";
    case solver::Verdict::NotWinnable:
      return "lost";
    case solver::Verdict::Unknown:
      return "unknown";
  }
  return "?";
}

// Puts the beams' outcome into the same SearchResult the other searches give, so that main prints
// them all alike.
solver::SearchResult BeamsAlone(const solver::Position& position,
                                const solver::SearchLimits& limits,
                                const std::vector<solver::Beam>& schedule) {
  const Clock::time_point started = Clock::now();
  solver::BeamLimits beamLimits;
  // The beams take a moment to stop at, not a length of time. The cast is needed because
  // fractional seconds do not convert to the clock's ticks by themselves.
  beamLimits.deadline = started + std::chrono::duration_cast<Clock::duration>(
                                      std::chrono::duration<double>(limits.seconds));
  beamLimits.memoryBytes = limits.memoryBytes;
  beamLimits.memoryScope = limits.memoryScope;
  beamLimits.trace = limits.trace;
  beamLimits.schedule = schedule;
  const solver::BeamResult beams = solver::FindWinByBeams(position, beamLimits);
  solver::SearchResult result;
  // Beams that find no line have proved nothing, so the verdict is then unknown, never lost.
  result.verdict = beams.line ? solver::Verdict::Winnable : solver::Verdict::Unknown;
  if (beams.line) result.line = *beams.line;
  result.states = beams.states;
  result.peakBytes = beams.peakBytes;
  result.seconds = std::chrono::duration<double>(Clock::now() - started).count();
  return result;
}

solver::SearchResult Run(const solver::Position& position, const Arguments& arguments,
                         solver::SearchTrace* trace) {
  solver::SearchLimits limits;
  limits.seconds = arguments.seconds;
  // Megabytes to bytes: 1024 becomes 1073741824. The cast comes before the shift, since 2048 would
  // already overflow a 32-bit int.
  limits.memoryBytes = static_cast<size_t>(arguments.memoryMegabytes) << 20;
  limits.memoryScope = solver::MemoryGauge::Scope::OwnBlocks;
  limits.trace = trace;
  limits.threads = arguments.solveThreads;
  switch (arguments.search) {
    case Search::Beams:
      return BeamsAlone(position, limits, arguments.schedule);
    case Search::Complete:
      return solver::CompleteSearch(position, limits);
    case Search::Whole:
      break;
  }
  return solver::Solve(position, limits);
}

// The most cards the dealt pile held on the way of a winning line.
int DeepestPile(const solver::Position& position, const std::vector<solver::Move>& line) {
  // The line is replayed from the starting position, whose own pile counts too, so an empty line
  // gives the size at the start.
  solver::SearchState state(position);
  int deepest = state.DealtPileSize();
  for (const solver::Move& move : line) {
    state.Apply(move);
    deepest = std::max(deepest, state.DealtPileSize());
  }
  return deepest;
}

}  // namespace

int main(int argc, char** argv) {
  Arguments arguments;
  if (!Parse(argc, argv, arguments)) {
    std::fprintf(
        stderr,
        "usage: twofold_solver_lab [--seconds S] [--memory MB] [--threads T] "
        "[--solve-threads T] [--beams | --complete] [--trace | --show] [--data DIR] DEALS\n");
    return 2;
  }
  std::vector<std::string> names;
  if (arguments.deals == "-") {
    names = ReadNames(std::cin);
  } else {
    std::ifstream file(arguments.deals);
    names = ReadNames(file);
  }
  std::string error;
  const auto files = solve::ReadPlayFiles(arguments.data, error);
  if (!files) {
    std::fprintf(stderr, "twofold_solver_lab: %s\n", error.c_str());
    return 2;
  }

  // The workers share this counter, and each takes the next deal when it is done with its last, so
  // a long solve holds up no other worker. Lines therefore come out in the order the deals finish.
  std::atomic<size_t> next{0};
  std::mutex printing;
  // Indexed by the verdict's number. The closing line reads the slots as winnable, lost and
  // unknown, so the enumerators must keep that order.
  std::array<int, 3> verdicts{};
  const auto work = [&] {
    for (size_t i = next++; i < names.size(); i = next++) {
      auto table =
          solve::LayOutNamedDeal(solve::Opening::NewDeal, *ParseTimeOfDay(names[i]), *files);
      // A deal that cannot be laid out, or made into a position below, is passed over: it gets no
      // line and no place in the totals.
      if (!std::holds_alternative<TableState>(table)) continue;
      auto laidOut = solver::PositionFromTable(std::get<TableState>(table));
      if (!std::holds_alternative<solver::Position>(laidOut)) continue;
      const solver::Position& position = std::get<solver::Position>(laidOut);
      if (arguments.show) {
        std::lock_guard lock(printing);
        std::printf("%s\n%s", names[i].c_str(), Layout(position).c_str());
        continue;
      }
      solver::SearchTrace trace;
      const solver::SearchResult r = Run(position, arguments, arguments.trace ? &trace : nullptr);
      // Taken only after the solve, so that the searches run side by side. It guards the plain
      // counts in verdicts as well as the output, and keeps a deal's line and its trace together.
      std::lock_guard lock(printing);
      ++verdicts[static_cast<size_t>(r.verdict)];
      std::printf("%s %-8s %8.3f s %11llu states %7.1f MB", names[i].c_str(),
                  VerdictText(r.verdict), r.seconds, static_cast<unsigned long long>(r.states),
                  static_cast<double>(r.peakBytes) / (1 << 20));
      if (r.verdict == solver::Verdict::Winnable) {
        std::printf(" %zu moves, the dealt pile at most %d", r.line.size(),
                    DeepestPile(position, r.line));
      }
      std::printf("\n%s", arguments.trace ? solve::TraceReport(trace).c_str() : "");
      // Each deal shows as soon as it is done, even when the output goes to a file or a pipe.
      std::fflush(stdout);
    }
  };
  std::vector<std::thread> threads;
  // Zero or a negative number of threads still gives one worker.
  for (int t = 0; t < std::max(1, arguments.threads); ++t) threads.emplace_back(work);
  // The workers hold references to main's locals, and the totals are complete only once all have
  // ended.
  for (std::thread& thread : threads) thread.join();
  if (!arguments.show) {
    std::printf("winnable %d, lost %d, unknown %d\n", verdicts[0], verdicts[1], verdicts[2]);
  }
  return 0;
}
