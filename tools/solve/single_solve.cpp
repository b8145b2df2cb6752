/*
 * Solves one position, from the options to the exit status. SolveOnePosition first settles which
 * position is meant, turning the game in progress or a generator state into a copy of the options
 * that the rest works from. It may answer from the table of first deals; otherwise it loads the
 * files, has the game lay out the start table, converts it and searches. A winning line is made
 * into a script and replayed through the game before it is reported, saved, hinted or watched.
 * These steps share the file map, since its saved game is what a continued position starts from.
 */
#include "tools/solve/single_solve.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>

#include "engine/new_deal.h"
#include "host/headless/headless_host.h"
#include "solver/search.h"
#include "tools/solve/current_game.h"
#include "tools/solve/first_deals.h"
#include "tools/solve/game_file_input.h"
#include "tools/solve/line_script.h"
#include "tools/solve/line_watch.h"
#include "tools/solve/line_words.h"
#include "tools/solve/named_deal.h"
#include "tools/solve/play_files.h"
#include "tools/solve/scripted_run.h"
#include "tools/solve/shipped_table.h"
#include "tools/solve/study_table.h"
#include "tools/solve/trace_report.h"

namespace twofold::solve {

namespace {

int BadInput(const std::string& message) {
  std::cerr << "twofold-solve: " << message << '\n';
  return kStatusBadInput;
}

// The start time the opening runs at: the named deal's, else noon (it does not matter).
int64_t StartMicroseconds(const SolveOptions& options) {
  return options.task == SolveOptions::Task::Deal ? options.dealMicroseconds : kNoonMicroseconds;
}

// StartTable, the script heading and the watch go by this choice, so they agree on how the program
// is brought to the table. The default takes in a first deal.
Opening OpeningOf(const SolveOptions& options) {
  switch (options.task) {
    case SolveOptions::Task::CurrentGame:
    case SolveOptions::Task::GameFile:
    case SolveOptions::Task::SeedState:  // a later deal, as a game file at its start
      return Opening::ContinueSavedGame;
    case SolveOptions::Task::Unshuffled:
      return Opening::UnshuffledDeal;
    default:
      return Opening::NewDeal;
  }
}

std::string SeedStateName(uint32_t state) {
  return "the deal of generator state " + std::to_string(state);
}

// The game file a later deal's line starts from: the deal as the game would lay it out
// after a shuffle from that state, at its start.
std::string SeedStateFileName(uint32_t state) {
  return "seed-state-" + std::to_string(state) + ".dat";
}

// Lays the position out through the game's own code, or gives the reason it could not. SeedState
// is handled first because its opening is also ContinueSavedGame, yet it has no game file to read:
// its bytes are made here from a shuffle with the generator set to that state. The file map is
// passed by reference, and its saved game is used again by the check, the watch and the deal file.
std::variant<TableState, std::string> StartTable(const SolveOptions& options, FileMap& files) {
  if (options.task == SolveOptions::Task::SeedState) {
    RandomGenerator generator;
    generator.state = options.seedState;
    return ReadGameBytesAsTheGameDoes(GameFileText(ShuffledDeal(generator)),
                                      SeedStateName(options.seedState), files);
  }
  if (OpeningOf(options) == Opening::ContinueSavedGame) {
    return ReadGameFileAsTheGameDoes(options.gameFile, files);
  }
  return LayOutNamedDeal(OpeningOf(options), StartMicroseconds(options), files);
}

// The line is played through the game itself before anyone is told it wins.
std::string CheckLineInTheGame(const std::string& script, const SolveOptions& options,
                               const FileMap& files) {
  // Same start time and files as the layout, so the script meets the table the search began from.
  const ScriptedRun run = RunScript(script, StartMicroseconds(options), files);
  if (!run.error.empty()) return run.error;
  // A script can run out without an error and still leave the game unwon, so both are asked.
  if (run.table.GameWon != 1) return "the game was not won at its end";
  return {};
}

void PrintFigures(const solver::SearchResult& result) {
  std::printf("states seen: %llu; time: %.3f s; peak memory: %.1f MB\n",
              static_cast<unsigned long long>(result.states), result.seconds,
              static_cast<double>(result.peakBytes) / (1024.0 * 1024.0));
}

int StatusOf(const solver::SearchResult& result) {
  switch (result.verdict) {
    case solver::Verdict::Winnable:
      return kStatusWinnable;
    case solver::Verdict::NotWinnable:
      return kStatusNotWinnable;
    case solver::Verdict::Unknown:
      break;
  }
  return kStatusUnknown;
}

// Meant for an Unknown verdict: Memory names the memory bound, and a stop for another reason is
// worded as the time bound. A bound of 10 seconds reads "the time bound of 10 s", as %g drops
// trailing zeros.
std::string BoundThatRanOut(const solver::SearchResult& result, const SolveOptions& options) {
  char text[64] = {};
  if (result.stop == solver::StopReason::Memory) {
    std::snprintf(text, sizeof text, "the memory bound of %d MB", options.memoryMegabytes);
  } else {
    std::snprintf(text, sizeof text, "the time bound of %g s", options.seconds);
  }
  return text;
}

int Report(const solver::SearchResult& result, const SolveOptions& options) {
  switch (result.verdict) {
    case solver::Verdict::Winnable:
      std::printf("winnable (%zu moves)\n", result.line.size());
      break;
    case solver::Verdict::NotWinnable:
      std::printf("not winnable\n");
      break;
    case solver::Verdict::Unknown:
      std::printf("unknown (%s ran out)\n", BoundThatRanOut(result, options).c_str());
      break;
  }
  PrintFigures(result);
  return StatusOf(result);
}

// Only the next move, or why there is none.
int Hint(const solver::Position& start, const solver::SearchResult& result,
         const SolveOptions& options) {
  switch (result.verdict) {
    case solver::Verdict::Winnable:
      std::fputs(FirstMove(start, result.line, TerminalCardWords()).c_str(), stdout);
      break;
    case solver::Verdict::NotWinnable:
      std::printf("no winning move from here\n");
      break;
    case solver::Verdict::Unknown:
      std::printf("no hint: %s ran out before a winning line was found\n",
                  BoundThatRanOut(result, options).c_str());
      break;
  }
  // The same statuses as Report gives, so a caller can tell the three outcomes apart under --hint
  // too.
  return StatusOf(result);
}

// A generator state that seeding alone leaves, for a seed value a time of day gives, is
// that first deal: named by its time for the rest of the solve.
SolveOptions WithFirstDealOfState(const SolveOptions& options) {
  // Both lookups must succeed: the state must be one a seed value leaves, and some time of day
  // must give that seed. Otherwise the options come back unchanged and the position stays a
  // SeedState.
  const std::optional<int> seed = SeedOfGeneratorState(options.seedState);
  if (!seed) return options;
  const std::optional<int64_t> start = EarliestStartTimes()[*seed];
  if (!start) return options;
  SolveOptions named = options;
  // As a Deal it can be answered from the table of first deals, and it is laid out as a new game
  // instead of a saved one.
  named.task = SolveOptions::Task::Deal;
  named.dealMicroseconds = *start;
  named.dealName = TimeOfDayName(*start);
  return named;
}

// The deal's names, before its verdict: the generator's state at its shuffle, and for a
// first deal its seed value.
void PrintDealNames(const SolveOptions& options) {
  // A hint is the next move alone, no verdict.
  if (options.show == SolveOptions::Show::Hint) return;
  if (options.task == SolveOptions::Task::Deal) {
    const int seed = SeedValueAt(options.dealMicroseconds);
    std::printf("deal: seed state %u (seed value %d, a first deal)\n", GeneratorStateOfSeed(seed),
                seed);
  } else if (options.task == SolveOptions::Task::SeedState) {
    std::printf("deal: seed state %u (a later deal of a run of the game)\n", options.seedState);
  }
}

// The player's game in progress, named for the rest of the solve.
std::optional<SolveOptions> WithCurrentGame(const SolveOptions& options) {
  auto found = CurrentGameFile(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
  if (const auto* problem = std::get_if<std::string>(&found)) {
    // The status is dropped here; the empty result makes SolveOnePosition return kStatusBadInput.
    BadInput(*problem);
    return std::nullopt;
  }
  SolveOptions named = options;
  named.gameFile = std::get<std::filesystem::path>(found);
  std::cerr << "twofold-solve: the game in progress, as last saved: " << named.gameFile.string()
            << '\n';
  return named;
}

}  // namespace

std::string TimeOfDayName(int64_t microseconds) {
  // Parts below a hundredth are cut off, not rounded. For 3,723,450,000 microseconds there are
  // 372,345 hundredths: 372345 / 360000 is 1 hour, 372345 / 6000 is 62 and 62 % 60 is 2 minutes,
  // 3723 % 60 is 3 seconds, and 45 hundredths remain, giving 01:02:03.45.
  const int64_t hundredths = microseconds / 10000;
  char text[16] = {};
  std::snprintf(text, sizeof text, "%02d:%02d:%02d.%02d", static_cast<int>(hundredths / 360000),
                static_cast<int>(hundredths / 6000 % 60), static_cast<int>(hundredths / 100 % 60),
                static_cast<int>(hundredths % 100));
  return text;
}

int SolveOnePosition(const SolveOptions& given) {
  // Holds the changed copy of the options for the whole function, since the reference named
  // options below may be bound to it.
  std::optional<SolveOptions> current;
  if (given.task == SolveOptions::Task::CurrentGame) {
    current = WithCurrentGame(given);
    if (!current) return kStatusBadInput;
  }
  if (given.task == SolveOptions::Task::SeedState) current = WithFirstDealOfState(given);
  const SolveOptions& options = current ? *current : given;
  PrintDealNames(options);
  // A first deal the shipped table settles is answered from it, unless a line is asked.
  if (options.task == SolveOptions::Task::Deal && !options.search &&
      options.show == SolveOptions::Show::Verdict && options.scriptPath.empty()) {
    std::string problem;
    const std::optional<solver::Verdict> known =
        VerdictFromTable(options, options.dealMicroseconds, problem);
    // A table that cannot be read does not end the run: its problem is printed and the search goes
    // on.
    if (!problem.empty()) std::fprintf(stderr, "twofold-solve: %s; searching\n", problem.c_str());
    if (known) {
      std::printf("%s (from the table of first deals; --search searches it)\n",
                  VerdictName(*known).c_str());
      return *known == solver::Verdict::Winnable ? kStatusWinnable : kStatusNotWinnable;
    }
  }
  std::optional<std::ofstream> scriptFile;
  if (!options.scriptPath.empty()) {
    // Opened before the search, so a path that cannot be written ends the run before time is spent
    // on solving. Opening also empties the file, which stays empty when no line is confirmed.
    scriptFile.emplace(options.scriptPath, std::ios::binary | std::ios::trunc);
    if (!*scriptFile) return BadInput("cannot write " + options.scriptPath.string());
  }
  std::string error;
  const std::filesystem::path data =
      options.dataDirectory.empty() ? DefaultDataDirectory() : options.dataDirectory;
  std::optional<FileMap> files = ReadPlayFiles(data, error);
  if (!files) return BadInput(error);
  auto table = StartTable(options, *files);
  if (const auto* problem = std::get_if<std::string>(&table)) return BadInput(*problem);
  auto position = solver::PositionFromTable(std::get<TableState>(table));
  if (const auto* problem = std::get_if<solver::PositionError>(&position)) {
    return BadInput((options.task == SolveOptions::Task::SeedState
                         ? SeedStateName(options.seedState)
                     : options.gameFile.empty() ? std::string("the deal")
                                                : options.gameFile.string()) +
                    " is refused: " + problem->message);
  }
  const solver::Position& start = std::get<solver::Position>(position);
  solver::SearchLimits limits;
  limits.seconds = options.seconds;
  // Megabytes to bytes, widened to size_t before the shift: 1024 gives 1,073,741,824, and 2048
  // would already overflow a 32-bit int.
  limits.memoryBytes = static_cast<size_t>(options.memoryMegabytes) << 20;
  // A count of zero or less becomes one thread here, unlike in ThreadsToUse, which then takes
  // every core.
  limits.threads = std::max(options.threads, 1);
  solver::SearchTrace trace;
  if (options.trace) limits.trace = &trace;
  solver::SearchResult result = solver::Solve(start, limits);
  if (options.trace) std::fputs(TraceReport(trace).c_str(), stderr);
  std::string script;
  if (result.verdict == solver::Verdict::Winnable) {
    // The script is made even when no file is asked for, because the check below plays it.
    ScriptHeading heading;
    heading.opening = OpeningOf(options);
    heading.startTime = TimeOfDayName(StartMicroseconds(options));
    heading.gameFile = options.task == SolveOptions::Task::SeedState
                           ? SeedStateFileName(options.seedState)
                           : options.gameFile.filename().string();
    heading.dataDirectory = std::filesystem::absolute(data).lexically_normal().string();
    heading.replayTool = ReplayToolBeside().string();
    heading.game = GameBeside().string();
    script = LineScript(start, result.line, heading);
    const std::string failure = CheckLineInTheGame(script, options, *files);
    if (!failure.empty()) {
      // A line the game does not confirm is told as unknown, and this return comes before the
      // script file, hint and watch can use it.
      std::printf("unknown (the line found did not win when played in the game: %s)\n",
                  failure.c_str());
      PrintFigures(result);
      return kStatusUnknown;
    }
    if (scriptFile) {
      *scriptFile << script;
      // Closed before the test, so that a write error held back by buffering is seen.
      scriptFile->close();
      if (!*scriptFile) return BadInput("cannot write " + options.scriptPath.string());
      // A later deal's script continues it from its game file: written beside the script.
      if (options.task == SolveOptions::Task::SeedState) {
        // The same name as heading.gameFile; for state 42 and a script out/a.txt this is
        // out/seed-state-42.dat.
        const std::filesystem::path dealFile =
            options.scriptPath.parent_path() / SeedStateFileName(options.seedState);
        std::ofstream file(dealFile, std::ios::binary | std::ios::trunc);
        // The saved game the check was played from. The map must hold this entry by now, as at
        // throws when it does not.
        file << files->at(std::string(kSavedGameName));
        file.close();
        if (!file) return BadInput("cannot write " + dealFile.string());
      }
    }
  }
  // Placed after the check and the script file, so the hint is a move of a confirmed line and
  // --script still works with it.
  if (options.show == SolveOptions::Show::Hint) return Hint(start, result, options);
  const int status = Report(result, options);
  if (result.verdict != solver::Verdict::Winnable) return status;
  if (options.show == SolveOptions::Show::Moves) {
    std::fputs(NumberedMoves(start, result.line, TerminalCardWords()).c_str(), stdout);
  }
  if (options.show == SolveOptions::Show::Watch) {
    // Sends the buffered verdict out before the window takes over.
    std::fflush(stdout);
    LineToWatch watch{script, "", std::nullopt};
    if (options.task == SolveOptions::Task::Deal)
      watch.start = TimeOfDayName(options.dealMicroseconds);
    // Only a continued game carries its saved file to the watch; a first deal is fixed by its
    // start time instead.
    if (const auto saved = files->find(std::string(kSavedGameName));
        OpeningOf(options) == Opening::ContinueSavedGame && saved != files->end()) {
      watch.savedGame = saved->second;
    }
    const int watched = WatchLine(watch);
    // A watch that fails decides the exit status; otherwise the verdict does.
    if (watched != 0) return watched;
  }
  return status;
}

}  // namespace twofold::solve
