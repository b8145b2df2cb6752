/*
 * Turns the words of the command line into one SolveOptions, or into the text of the first problem
 * met. ParseSolveOptions walks the words with a Parser: Word sorts each into an option with a
 * value, a flag or a file name, and the matching method fills in the options as it goes. An option
 * may come before the word that names the task, so whether the two fit is judged only after the
 * last word, from the list that For has collected.
 */
#include "tools/solve/solve_options.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <utility>

#include "tools/replay/replay_script.h"
#include "tools/solve/first_deals.h"

namespace twofold::solve {

namespace {

using Task = SolveOptions::Task;

// Which tasks an option belongs to.
enum Use : unsigned {
  // Each use is a bit of its own, so that one option can belong to several tasks: --threads is
  // noted with kSingle | kStudy | kCheck, which is 1 + 2 + 8 = 11.
  kSingle = 1,
  kStudy = 2,
  kMerge = 4,
  kCheck = 8,
  kCost = 16,
  kShip = 32,
};

// The tasks that solve a single position share kSingle through the default, so a new task with
// options of its own needs its own case here, its own bit and a name in UseName.
unsigned UseOf(Task task) {
  switch (task) {
    case Task::Study:
      return kStudy;
    case Task::Merge:
      return kMerge;
    case Task::Check:
      return kCheck;
    case Task::Cost:
      return kCost;
    case Task::Ship:
      return kShip;
    default:
      return kSingle;
  }
}

std::string UseName(Task task) {
  switch (UseOf(task)) {
    case kStudy:
      return "a study";
    case kMerge:
      return "--merge";
    case kCheck:
      return "--check";
    case kCost:
      return "--cost";
    case kShip:
      return "--ship";
    default:
      return "one position";
  }
}

// Takes the text only if the number fills it to the end. from_chars skips no blanks and takes no
// plus sign, nor a minus sign for an unsigned Number, so "+5", " 5" and "5x" give nothing, as do
// an empty text and a value too large for Number.
template <typename Number>
std::optional<Number> WholeNumber(std::string_view text) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return {};
  return value;
}

// A decimal number written plainly: nan, inf and hexadecimal forms are not bounds.
std::optional<double> PlainNumber(std::string_view text) {
  if (text.empty() || text.size() > 24) return {};
  for (const char c : text) {
    if ((c < '0' || c > '9') && c != '.') return {};
  }
  // strtod reads up to a null character, which a string_view need not have at its end.
  const std::string copy(text);
  char* end = nullptr;
  const double value = std::strtod(copy.c_str(), &end);
  // strtod stops at the first character it cannot use: "1.2.3" ends at the second point and "."
  // converts nothing, so in both cases end falls short of the text.
  if (end != copy.c_str() + copy.size() || !std::isfinite(value)) return {};
  return value;
}

// The state of one pass over the words. Its methods return false only by way of Fail, so error
// holds a text whenever Word returns false.
struct Parser {
  SolveOptions options;
  std::string error;
  int sources = 0;
  // Each option given with the tasks it belongs to, checked once the task is known.
  std::vector<std::pair<std::string, unsigned>> given;
  int shows = 0;         // --moves, --hint, --watch
  bool merging = false;  // the words after --merge are its files

  bool Fail(std::string message) {
    if (error.empty()) error = std::move(message);
    return false;
  }

  // Refuses nothing yet, as the task may still be to come.
  void For(std::string_view option, unsigned use) { given.emplace_back(option, use); }

  // The bounds and the target share one type, which is also the type parsed. On failure the target
  // keeps its old value.
  template <typename Number>
  bool InRange(std::string_view option, std::string_view value, Number lowest, Number highest,
               Number& into) {
    const auto number = WholeNumber<Number>(value);
    if (!number || *number < lowest || *number > highest) {
      return Fail(std::string(option) + " takes a whole number from " + std::to_string(lowest) +
                  " to " + std::to_string(highest) + ", not " + std::string(value));
    }
    into = *number;
    return true;
  }

  // Zero is refused, so a retrySeconds of 0 can only mean that no retry bound was given.
  bool Seconds(std::string_view option, std::string_view value, double& into) {
    const auto number = PlainNumber(value);
    if (!number || *number <= 0 || *number > kMostSeconds) {
      return Fail(std::string(option) + " takes a number of seconds above 0 and at most " +
                  std::to_string(static_cast<long>(kMostSeconds)) + ", not " + std::string(value));
    }
    into = *number;
    return true;
  }

  // A later task overwrites an earlier one here; the count is what lets ParseSolveOptions refuse
  // the pair afterwards.
  bool Source(Task task) {
    ++sources;
    options.task = task;
    return true;
  }

  bool Shard(std::string_view value) {
    const size_t slash = value.find('/');
    const auto index = WholeNumber<int>(value.substr(0, slash));
    const auto count =
        slash == std::string_view::npos ? std::nullopt : WholeNumber<int>(value.substr(slash + 1));
    if (!index || !count || *count < 1 || *count > kSeedValues || *index < 0 || *index >= *count) {
      return Fail("--shard takes I/N, N from 1 to " + std::to_string(kSeedValues) +
                  " and I from 0 to N-1, not " + std::string(value));
    }
    options.shardIndex = *index;
    options.shardCount = *count;
    return true;
  }

  bool Valued(std::string_view option, std::string_view value) {
    if (option == "--seconds") {
      For(option, kSingle | kStudy);
      return Seconds(option, value, options.seconds);
    }
    if (option == "--retry-seconds") {
      For(option, kStudy);
      return Seconds(option, value, options.retrySeconds);
    }
    if (option == "--memory") {
      For(option, kSingle | kStudy);
      // Below the fewest, the program that lays out the deal fills the bound before the
      // search starts.
      return InRange(option, value, kFewestMegabytes, kMostMegabytes, options.memoryMegabytes);
    }
    if (option == "--threads") {
      For(option, kSingle | kStudy | kCheck);
      return InRange(option, value, 1, kMostThreads, options.threads);
    }
    if (option == "--seed") {
      For(option, kStudy | kCheck);
      const auto seed = WholeNumber<uint64_t>(value);
      if (!seed) return Fail("--seed takes a whole number, not " + std::string(value));
      options.seed = *seed;
      return true;
    }
    if (option == "--study") {
      Source(Task::Study);
      options.studyKind = SolveOptions::StudyKind::Sample;
      return InRange(option, value, 1, kMostStudyDeals, options.studyDeals);
    }
    if (option == "--first-deals") {
      // Under --merge this option only gives the size of the study being merged; counted as a task
      // it would clash with --merge. --study has no such exception, so those two exclude each
      // other.
      if (!merging) Source(Task::Study);
      options.studyKind = SolveOptions::StudyKind::FirstDeals;
      return InRange(option, value, 1, kSeedValues, options.studyDeals);
    }
    if (option == "--shard") {
      For(option, kStudy);
      return Shard(value);
    }
    if (option == "--deal") {
      Source(Task::Deal);
      const auto start = ParseTimeOfDay(value);
      if (!start) return Fail("--deal takes HH:MM:SS.hh, not " + std::string(value));
      options.dealMicroseconds = *start;
      options.dealName = std::string(value);
      return true;
    }
    if (option == "--seed-state") {
      Source(Task::SeedState);
      // The zero is written as uint32_t so that all the arguments agree on Number.
      return InRange(option, value, uint32_t{0}, kHighestGeneratorState, options.seedState);
    }
    if (option == "--script") {
      For(option, kSingle);
      options.scriptPath = std::string(value);
      return true;
    }
    if (option == "--table") {
      For(option, kSingle);
      options.shippedTable = std::string(value);
      return true;
    }
    if (option == "--out") {
      For(option, kStudy);
      options.csvPath = std::string(value);
      return true;
    }
    if (option == "--check" || option == "--cost" || option == "--ship") {
      // The three can share tablePath because only one of them can be the task in the end.
      Source(option == "--check" ? Task::Check : option == "--cost" ? Task::Cost : Task::Ship);
      options.tablePath = std::string(value);
      return true;
    }
    if (option == "--sample") {
      For(option, kCheck);
      return InRange(option, value, 1, kMostStudyDeals, options.sample);
    }
    if (option == "--nodes") {
      For(option, kCost);
      return InRange(option, value, 1, 1000000, options.nodes);
    }
    if (option == "--cores") {
      For(option, kCost);
      return InRange(option, value, 1, 1000000, options.coresPerNode);
    }
    // A name in kValued without a branch above ends up here, so an option added to that list alone
    // would set the data directory.
    For(option, kSingle | kStudy | kCheck);  // --data
    options.dataDirectory = std::string(value);
    return true;
  }

  bool Flag(std::string_view word) {
    if (word == "--trace") {
      For(word, kSingle);
      options.trace = true;
      return true;
    }
    if (word == "--resume" || word == "--force") {
      For(word, word == "--force" ? kStudy | kMerge : kStudy);
      (word == "--resume" ? options.resume : options.force) = true;
      return true;
    }
    if (word == "--search") {
      For(word, kSingle);
      options.search = true;
      return true;
    }
    if (word == "--moves" || word == "--hint" || word == "--watch") {
      For(word, kSingle);
      // Counts each mention, so --moves given twice is refused like --moves with --hint.
      ++shows;
      options.show = word == "--moves"  ? SolveOptions::Show::Moves
                     : word == "--hint" ? SolveOptions::Show::Hint
                                        : SolveOptions::Show::Watch;
      return true;
    }
    if (word == "--unshuffled") return Source(Task::Unshuffled);
    if (word == "--all-first-deals") {
      if (!merging) Source(Task::Study);
      options.studyKind = SolveOptions::StudyKind::FirstDeals;
      options.studyDeals = kSeedValues;
      return true;
    }
    if (word == "--merge") return Source(Task::Merge);
    return Fail("unknown option " + std::string(word));
  }

  // Moves i onto the value when an option takes one, so that the caller's loop goes on behind it.
  bool Word(std::span<const std::string_view> words, size_t& i) {
    const std::string_view word = words[i];
    // An option that takes a value must stand here as well as in Valued; left out, it would go to
    // Flag and be called unknown.
    static constexpr std::string_view kValued[] = {
        "--seconds", "--memory",      "--retry-seconds", "--threads", "--seed",
        "--study",   "--first-deals", "--shard",         "--deal",    "--seed-state",
        "--script",  "--out",         "--data",          "--check",   "--cost",
        "--ship",    "--table",       "--sample",        "--nodes",   "--cores"};
    for (const std::string_view option : kValued) {
      if (word != option) continue;
      if (i + 1 >= words.size()) return Fail(std::string(word) + " needs a value");
      // The next word is the value whatever it looks like, a leading dash included.
      return Valued(word, words[++i]);
    }
    if (word.starts_with("-")) return Flag(word);
    if (merging) {
      // The order of the files matters: the first one is the table to write, the ones after it are
      // shards.
      if (options.tablePath.empty()) {
        options.tablePath = std::string(word);
      } else {
        options.shards.emplace_back(word);
      }
      return true;
    }
    // This holds only once --ship has been read. In "--ship t.csv out.txt" the last word becomes
    // shipPath; put before --ship, it would count as a game file and so as a second task.
    if (options.task == Task::Ship && options.shipPath.empty()) {
      options.shipPath = std::string(word);
      return true;
    }
    options.gameFile = std::string(word);
    return Source(Task::GameFile);
  }
};

}  // namespace

std::variant<SolveOptions, std::string> ParseSolveOptions(std::span<const std::string_view> words) {
  Parser parser;
  // The size of the study whose shards --merge takes is said the way the study says it.
  parser.merging = std::find(words.begin(), words.end(), "--merge") != words.end();
  // Set before the loop, so that a --first-deals among the words can still replace it.
  if (parser.merging) parser.options.studyDeals = kSeedValues;
  for (size_t i = 0; i < words.size(); ++i) {
    if (!parser.Word(words, i)) return parser.error;
  }
  // None named: the player's game in progress.
  if (parser.sources > 1) {
    // Has to come before the options are matched with the task, since options.task holds just the
    // last one named.
    return std::string(
        "name one thing to do at most: a GAME-FILE, --deal, --seed-state, --unshuffled, a study, "
        "--merge, "
        "--check or --cost (none: the game in progress)");
  }
  if (parser.shows > 1) return std::string("--moves, --hint and --watch go one at a time");
  const SolveOptions& options = parser.options;
  for (const auto& [option, use] : parser.given) {
    // For "--trace --study 5" the bits are kSingle and kStudy, 1 & 2 = 0, and the answer is
    // "--trace is not for a study".
    if ((use & UseOf(options.task)) == 0) return option + " is not for " + UseName(options.task);
  }
  // With a single file after --merge, that file is taken as the table and shards stays empty.
  if (options.task == Task::Merge && (options.tablePath.empty() || options.shards.empty())) {
    return std::string("--merge takes the table to write and at least one shard");
  }
  if (options.task == Task::Ship && options.shipPath.empty()) {
    return std::string("--ship takes the study's table and the file to write");
  }
  if (options.resume && options.force)
    return std::string("--resume and --force do not go together");
  // Compares with the default, so --seed 1 passes here like no --seed at all.
  if (options.task == Task::Study && options.studyKind == SolveOptions::StudyKind::FirstDeals &&
      options.seed != 1) {
    return std::string("--seed draws a sample study's deals; the first deals have no draw");
  }
  return options;
}

}  // namespace twofold::solve
