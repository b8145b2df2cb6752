// The command line of twofold-solve.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace twofold::solve {

inline constexpr std::string_view kUsage =
    "usage: twofold-solve [--seconds S] [--memory MB] [--script FILE] [--data DIR]\n"
    "                     [--moves | --hint | --watch]\n"
    "                     [GAME-FILE | --deal HH:MM:SS.hh | --unshuffled]\n"
    "       twofold-solve --study N [--threads T] [--seconds S] [--memory MB]\n"
    "                     [--retry-seconds S] [--seed N] [--out FILE.csv] [--resume]\n"
    "                     [--data DIR]\n"
    "       twofold-solve --help | --version";

inline constexpr int kFewestMegabytes = 32;

struct SolveOptions {
  // CurrentGame: none named, the player's game in progress.
  enum class Task : uint8_t { CurrentGame, GameFile, Deal, Unshuffled, Study };
  // What a single solve shows beside its verdict: the winning line in words, only its
  // first move, or the line played in the game's window.
  enum class Show : uint8_t { Verdict, Moves, Hint, Watch };
  Task task = Task::CurrentGame;
  Show show = Show::Verdict;
  std::filesystem::path gameFile;
  int64_t dealMicroseconds = 0;  // the time of day the named game starts at
  std::string dealName;          // as given
  std::filesystem::path scriptPath;
  double seconds = 10;
  int memoryMegabytes = 1024;
  int studyDeals = 0;
  int threads = 0;  // 0: every core
  double retrySeconds = 0;
  uint64_t seed = 1;
  std::filesystem::path csvPath;
  bool resume = false;  // keep the rows the CSV already holds for this study's first deals
  std::filesystem::path dataDirectory;  // empty: build/data beside the executable
};

// The options, or a line saying what is wrong with them.
std::variant<SolveOptions, std::string> ParseSolveOptions(std::span<const std::string_view> words);

}  // namespace twofold::solve
