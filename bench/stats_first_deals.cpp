// `twofold --stats` on a record of 100 first deals that the table of first deals
// settles: the whole command, as a player runs it, against its target of 0.1 s.
//
//   twofold_stats_first_deals [--deals N] [--runs R]
//
// The game is copied into a directory of its own with a table beside it that settles
// every first deal (and no solver there to ask); the record is 100 lost games of the
// first 100 first deals, none judged yet. Each run starts from that record, so that
// each one judges all of them; the median and the range of the runs are printed.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "stats/first_deal_table.h"
#include "stats/game_record.h"
#include "stats/position_text.h"
#include "tools/solve/first_deals.h"
#include "tools/solve/named_deal.h"
#include "tools/solve/single_solve.h"

namespace {

namespace fs = std::filesystem;

constexpr double kTargetSeconds = 0.1;

bool Take(std::string_view text, int& into) {
  return std::from_chars(text.data(), text.data() + text.size(), into).ec == std::errc() &&
         into > 0;
}

// 100 lost games of the first deals, as the game records them, none judged.
std::string RecordOfFirstDeals(int deals, const twofold::FileMap& files) {
  const auto starts = twofold::solve::EarliestStartTimes();
  std::vector<twofold::GameRecord> games;
  for (int seed = 0; seed < deals; ++seed) {
    auto table =
        twofold::solve::LayOutNamedDeal(twofold::solve::Opening::NewDeal, *starts[seed], files);
    if (std::holds_alternative<std::string>(table)) return {};
    twofold::GameRecord game;
    char started[32] = {};
    std::snprintf(started, sizeof started, "2026-05-01T%02d:%02d:00", 10 + seed / 60, seed % 60);
    game.started = started;
    game.opening = twofold::GameOpening::NewDeal;
    game.deal = twofold::solve::TimeOfDayName(*starts[seed]);
    game.start = twofold::PositionText(std::get<twofold::TableState>(table));
    game.result = twofold::GameResult::Lost;
    games.push_back(game);
  }
  return twofold::RecordFileText(games);
}

double RunStats(const fs::path& game, const fs::path& dataHome) {
  const auto began = std::chrono::steady_clock::now();
  const pid_t child = ::fork();
  if (child == 0) {
    ::setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
    ::unsetenv("DISPLAY");
    if (std::freopen("/dev/null", "w", stdout) == nullptr) ::_exit(126);
    ::execl(game.c_str(), game.c_str(), "--stats", nullptr);
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1;
}

}  // namespace

int main(int argc, char** argv) {
  int deals = 100;
  int runs = 11;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string_view word = argv[i];
    if (!(word == "--deals" && Take(argv[i + 1], deals)) &&
        !(word == "--runs" && Take(argv[i + 1], runs))) {
      std::fprintf(stderr, "usage: twofold_stats_first_deals [--deals N] [--runs R]\n");
      return 2;
    }
  }
  if (argc % 2 == 0) {
    std::fprintf(stderr, "usage: twofold_stats_first_deals [--deals N] [--runs R]\n");
    return 2;
  }
  const twofold::FileMap files = twofold::ReadDirectoryFiles(TWOFOLD_DATA_DIR);
  const std::string record = RecordOfFirstDeals(deals, files);
  if (record.empty()) {
    std::fprintf(stderr, "twofold_stats_first_deals: a first deal would not lay out\n");
    return 2;
  }
  char pattern[] = "/tmp/twofold-stats-bench-XXXXXX";
  if (::mkdtemp(pattern) == nullptr) return 2;
  const fs::path scratch = pattern;
  const fs::path game = scratch / "twofold";
  fs::copy_file(TWOFOLD_GAME_BINARY, game);
  std::string letters(twofold::kFirstDealSeeds, 'W');
  for (int seed = 0; seed < twofold::kFirstDealSeeds; seed += 3) letters[seed] = 'L';
  std::ofstream(scratch / "first_deals.txt", std::ios::binary)
      << twofold::FirstDealTableText(letters);
  std::vector<double> seconds;
  for (int run = 0; run < runs; ++run) {
    const fs::path home = scratch / ("data-" + std::to_string(run));
    fs::create_directories(home / "twofold");
    std::ofstream(home / "twofold" / "stats.csv", std::ios::binary) << record;
    const double took = RunStats(game, home);
    if (took < 0) {
      std::fprintf(stderr, "twofold_stats_first_deals: twofold --stats failed\n");
      fs::remove_all(scratch);
      return 2;
    }
    // Every deal judged from the table.
    std::ifstream kept(home / "twofold" / "stats.csv");
    std::string line;
    int judged = 0;
    while (std::getline(kept, line)) judged += line.ends_with(",yes") || line.ends_with(",no");
    if (judged != deals) {
      std::fprintf(stderr, "twofold_stats_first_deals: %d of %d deals judged\n", judged, deals);
      fs::remove_all(scratch);
      return 2;
    }
    seconds.push_back(took);
  }
  fs::remove_all(scratch);
  std::sort(seconds.begin(), seconds.end());
  const double median = seconds[seconds.size() / 2];
  std::printf(
      "twofold --stats on a record of %d first deals, all judged from the table: median %.3f s "
      "(%.3f to %.3f s, %d runs); target under %.1f s: %s\n",
      deals, median, seconds.front(), seconds.back(), runs, kTargetSeconds,
      median < kTargetSeconds ? "met" : "missed");
  if (median >= kTargetSeconds) {
    std::printf("missed by %.3f s\n", median - kTargetSeconds);
  }
  return 0;
}
