#include "tools/solve/single_solve.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>

#include "host/headless/headless_host.h"
#include "solver/search.h"
#include "tools/solve/game_file_input.h"
#include "tools/solve/line_script.h"
#include "tools/solve/named_deal.h"
#include "tools/solve/play_files.h"
#include "tools/solve/scripted_run.h"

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

Opening OpeningOf(const SolveOptions& options) {
  switch (options.task) {
    case SolveOptions::Task::GameFile:
      return Opening::ContinueSavedGame;
    case SolveOptions::Task::Unshuffled:
      return Opening::UnshuffledDeal;
    default:
      return Opening::NewDeal;
  }
}

std::variant<TableState, std::string> StartTable(const SolveOptions& options, FileMap& files) {
  if (options.task == SolveOptions::Task::GameFile) {
    return ReadGameFileAsTheGameDoes(options.gameFile, files);
  }
  return LayOutNamedDeal(OpeningOf(options), StartMicroseconds(options), files);
}

// The line is played through the game itself before anyone is told it wins.
std::string CheckLineInTheGame(const std::string& script, const SolveOptions& options,
                               const FileMap& files) {
  const ScriptedRun run = RunScript(script, StartMicroseconds(options), files);
  if (!run.error.empty()) return run.error;
  if (run.table.GameWon != 1) return "the game was not won at its end";
  return {};
}

void PrintFigures(const solver::SearchResult& result) {
  std::printf("states seen: %llu; time: %.3f s; peak memory: %.1f MB\n",
              static_cast<unsigned long long>(result.states), result.seconds,
              static_cast<double>(result.peakBytes) / (1024.0 * 1024.0));
}

int Report(const solver::SearchResult& result, const SolveOptions& options) {
  switch (result.verdict) {
    case solver::Verdict::Winnable:
      std::printf("winnable (%zu moves)\n", result.line.size());
      PrintFigures(result);
      return kStatusWinnable;
    case solver::Verdict::NotWinnable:
      std::printf("not winnable\n");
      PrintFigures(result);
      return kStatusNotWinnable;
    case solver::Verdict::Unknown:
      break;
  }
  if (result.stop == solver::StopReason::Memory) {
    std::printf("unknown (the memory bound of %d MB ran out)\n", options.memoryMegabytes);
  } else {
    std::printf("unknown (the time bound of %g s ran out)\n", options.seconds);
  }
  PrintFigures(result);
  return kStatusUnknown;
}

}  // namespace

std::string TimeOfDayName(int64_t microseconds) {
  const int64_t hundredths = microseconds / 10000;
  char text[16] = {};
  std::snprintf(text, sizeof text, "%02d:%02d:%02d.%02d", static_cast<int>(hundredths / 360000),
                static_cast<int>(hundredths / 6000 % 60), static_cast<int>(hundredths / 100 % 60),
                static_cast<int>(hundredths % 100));
  return text;
}

int SolveOnePosition(const SolveOptions& options) {
  std::optional<std::ofstream> scriptFile;
  if (!options.scriptPath.empty()) {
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
    return BadInput(
        (options.gameFile.empty() ? std::string("the deal") : options.gameFile.string()) +
        " is refused: " + problem->message);
  }
  const solver::Position& start = std::get<solver::Position>(position);
  solver::SearchLimits limits;
  limits.seconds = options.seconds;
  limits.memoryBytes = static_cast<size_t>(options.memoryMegabytes) << 20;
  solver::SearchResult result = solver::Solve(start, limits);
  if (result.verdict == solver::Verdict::Winnable) {
    ScriptHeading heading;
    heading.opening = OpeningOf(options);
    heading.startTime = TimeOfDayName(StartMicroseconds(options));
    heading.gameFile = options.gameFile.filename().string();
    heading.dataDirectory = std::filesystem::absolute(data).lexically_normal().string();
    heading.replayTool = ReplayToolBeside().string();
    const std::string script = LineScript(start, result.line, heading);
    const std::string failure = CheckLineInTheGame(script, options, *files);
    if (!failure.empty()) {
      std::printf("unknown (the line found did not win when played in the game: %s)\n",
                  failure.c_str());
      PrintFigures(result);
      return kStatusUnknown;
    }
    if (scriptFile) {
      *scriptFile << script;
      scriptFile->close();
      if (!*scriptFile) return BadInput("cannot write " + options.scriptPath.string());
    }
  }
  return Report(result, options);
}

}  // namespace twofold::solve
