#include "tools/solve/solve_options.h"

#include <charconv>
#include <optional>

#include "tools/replay/replay_script.h"

namespace twofold::solve {

namespace {

template <typename Number>
std::optional<Number> ParseNumber(std::string_view text) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return {};
  return value;
}

struct Parser {
  SolveOptions options;
  std::string error;
  int sources = 0;
  int shows = 0;           // --moves, --hint, --watch
  bool studyOnly = false;  // an option that only the study takes was given
  bool singleOnly = false;

  bool Fail(std::string message) {
    if (error.empty()) error = std::move(message);
    return false;
  }

  template <typename Number>
  bool Positive(std::string_view option, std::string_view value, Number& into) {
    const auto number = ParseNumber<Number>(value);
    if (!number || *number <= 0) {
      return Fail(std::string(option) + " takes a positive number, not " + std::string(value));
    }
    into = *number;
    return true;
  }

  bool Valued(std::string_view option, std::string_view value) {
    if (option == "--seconds") return Positive(option, value, options.seconds);
    if (option == "--memory") {
      // Below this the program that lays out the deal fills the bound before the search
      // starts.
      if (!Positive(option, value, options.memoryMegabytes)) return false;
      if (options.memoryMegabytes < kFewestMegabytes) {
        return Fail("--memory takes " + std::to_string(kFewestMegabytes) + " MB at least");
      }
      return true;
    }
    if (option == "--retry-seconds") {
      studyOnly = true;
      return Positive(option, value, options.retrySeconds);
    }
    if (option == "--threads") {
      studyOnly = true;
      return Positive(option, value, options.threads);
    }
    if (option == "--seed") {
      studyOnly = true;
      const auto seed = ParseNumber<uint64_t>(value);
      if (!seed) return Fail("--seed takes a whole number, not " + std::string(value));
      options.seed = *seed;
      return true;
    }
    if (option == "--study") {
      ++sources;
      options.task = SolveOptions::Task::Study;
      return Positive(option, value, options.studyDeals);
    }
    if (option == "--deal") {
      ++sources;
      options.task = SolveOptions::Task::Deal;
      const auto start = ParseTimeOfDay(value);
      if (!start) return Fail("--deal takes HH:MM:SS.hh, not " + std::string(value));
      options.dealMicroseconds = *start;
      options.dealName = std::string(value);
      return true;
    }
    if (option == "--script") {
      singleOnly = true;
      options.scriptPath = std::string(value);
      return true;
    }
    if (option == "--out") {
      studyOnly = true;
      options.csvPath = std::string(value);
      return true;
    }
    options.dataDirectory = std::string(value);  // --data
    return true;
  }

  bool Word(std::span<const std::string_view> words, size_t& i) {
    const std::string_view word = words[i];
    static constexpr std::string_view kValued[] = {
        "--seconds", "--memory", "--retry-seconds", "--threads", "--seed",
        "--study",   "--deal",   "--script",        "--out",     "--data"};
    for (const std::string_view option : kValued) {
      if (word != option) continue;
      if (i + 1 >= words.size()) return Fail(std::string(word) + " needs a value");
      return Valued(word, words[++i]);
    }
    if (word == "--resume") {
      studyOnly = true;
      options.resume = true;
      return true;
    }
    if (word == "--moves" || word == "--hint" || word == "--watch") {
      singleOnly = true;
      ++shows;
      options.show = word == "--moves"  ? SolveOptions::Show::Moves
                     : word == "--hint" ? SolveOptions::Show::Hint
                                        : SolveOptions::Show::Watch;
      return true;
    }
    if (word == "--unshuffled") {
      ++sources;
      options.task = SolveOptions::Task::Unshuffled;
      return true;
    }
    if (word.starts_with("-")) return Fail("unknown option " + std::string(word));
    ++sources;
    options.task = SolveOptions::Task::GameFile;
    options.gameFile = std::string(word);
    return true;
  }
};

}  // namespace

std::variant<SolveOptions, std::string> ParseSolveOptions(std::span<const std::string_view> words) {
  Parser parser;
  for (size_t i = 0; i < words.size(); ++i) {
    if (!parser.Word(words, i)) return parser.error;
  }
  if (parser.sources > 1) {
    return std::string(
        "name one position at most: a GAME-FILE, --deal, --unshuffled or --study (none: the "
        "game in progress)");
  }
  if (parser.shows > 1) return std::string("--moves, --hint and --watch go one at a time");
  const bool study = parser.options.task == SolveOptions::Task::Study;
  if (study && parser.singleOnly) {
    return std::string("--script, --moves, --hint and --watch are for one position, not a study");
  }
  if (!study && parser.studyOnly) {
    return std::string("--threads, --retry-seconds, --seed, --out and --resume are for a study");
  }
  return parser.options;
}

}  // namespace twofold::solve
