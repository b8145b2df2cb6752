// The command line of twofold-solve.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace twofold::solve {

inline constexpr std::string_view kUsage =
    "usage: twofold-solve [--seconds S] [--memory MB] [--threads T] [--script FILE]\n"
    "                     [--data DIR] [--moves | --hint | --watch] [--trace]\n"
    "                     [--search] [--table FILE]\n"
    "                     [GAME-FILE | --deal HH:MM:SS.hh | --seed-state N | --unshuffled]\n"
    "       twofold-solve (--study N | --all-first-deals | --first-deals N)\n"
    "                     [--shard I/N] [--threads T] [--seconds S] [--memory MB]\n"
    "                     [--retry-seconds S] [--seed N] [--out FILE.csv]\n"
    "                     [--resume | --force] [--data DIR]\n"
    "       twofold-solve --merge OUT.csv SHARD.csv...\n"
    "       twofold-solve --check TABLE.csv [--sample N] [--seed N] [--threads T]\n"
    "       twofold-solve --cost TABLE.csv [--nodes N] [--cores C]\n"
    "       twofold-solve --ship TABLE.csv FIRST-DEALS.txt\n"
    "       twofold-solve --help | --version\n"
    "\n"
    "A deal is \"winnable\" when a player who knew every card, the stock's order\n"
    "included, could win it: the search sees the whole stock, which a player does not.";

inline constexpr int kFewestMegabytes = 32;
inline constexpr int kMostMegabytes = 1 << 20;
inline constexpr double kMostSeconds = 1e6;
inline constexpr int kMostThreads = 256;
inline constexpr int kMostStudyDeals = 1000000;

struct SolveOptions {
  // CurrentGame: none named, the player's game in progress.
  enum class Task : uint8_t {
    CurrentGame,
    GameFile,
    Deal,
    SeedState,
    Unshuffled,
    Study,
    Merge,
    Check,
    Cost,
    Ship,
  };
  // What a single solve shows beside its verdict: the winning line in words, only its
  // first move, or the line played in the game's window.
  enum class Show : uint8_t { Verdict, Moves, Hint, Watch };
  // A study of deals drawn as the game draws them, or of first deals in seed order.
  enum class StudyKind : uint8_t { Sample, FirstDeals };
  Task task = Task::CurrentGame;
  Show show = Show::Verdict;
  StudyKind studyKind = StudyKind::Sample;
  std::filesystem::path gameFile;
  int64_t dealMicroseconds = 0;        // the time of day the named game starts at
  std::string dealName;                // as given
  uint32_t seedState = 0;              // the generator's state at the deal's shuffle
  bool search = false;                 // solve a first deal the shipped table settles
  std::filesystem::path shippedTable;  // empty: the one built beside, or installed
  std::filesystem::path scriptPath;
  double seconds = 10;
  int memoryMegabytes = 1024;
  int studyDeals = 0;  // Sample: how many; FirstDeals: the seed values from 0
  int shardIndex = 0;
  int shardCount = 1;
  int threads = 0;     // a study's deals side by side (0: every core), or one solve's threads
  bool trace = false;  // say what the solve met on its way
  double retrySeconds = 0;
  uint64_t seed = 1;
  std::filesystem::path csvPath;
  bool resume = false;                  // take up the rows the CSV already holds
  bool force = false;                   // replace a CSV that holds rows
  std::filesystem::path dataDirectory;  // empty: build/data beside the executable
  // --merge: the table written and the shards; --check, --cost, --ship: the table read.
  std::filesystem::path tablePath;
  std::vector<std::filesystem::path> shards;
  std::filesystem::path shipPath;  // --ship: the compact table written
  int sample = 0;                  // --check: rows checked at random (0: every winnable row)
  int nodes = 100;
  int coresPerNode = 0;  // 0: this machine's
};

// The options, or a line saying what is wrong with them.
std::variant<SolveOptions, std::string> ParseSolveOptions(std::span<const std::string_view> words);

}  // namespace twofold::solve
