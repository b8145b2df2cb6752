// The browser's entry point: builds the web host, runs the program with its listeners
// (the record of games the page keeps, and the deal in play its question "Can this deal
// be won?" asks about), tells the page how it ended. The page stays, showing its last
// picture, after the program has ended.
#include <emscripten/emscripten.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "engine/program.h"
#include "host/files/memory_files.h"
#include "host/web/web_bridge.h"
#include "host/web/web_host.h"
#include "stats/deal_in_play.h"
#include "stats/game_recorder.h"
#include "stats/page_record.h"
#include "stats/system_clock.h"

namespace {

// Where the page puts what its store holds for the record before the program starts.
constexpr const char* kRecordDirectory = "/record";

// The record of games and what the page's summary asks of it.
struct PageRecord {
  PageRecord()
      : store(
            [] {
              const twofold::FileMap files = twofold::ReadDirectoryFiles(kRecordDirectory);
              return std::map<std::string, std::string>(files.begin(), files.end());
            }(),
            [](const std::string& name, const std::string& bytes) {
              twofold_record_keep(name.c_str(), bytes.data(), static_cast<int>(bytes.size()));
            },
            [](const std::string& line) { twofold_record_problem(line.c_str()); }),
        recorder(store, clock) {}

  twofold::PageRecordStore store;
  twofold::SystemStatsClock clock;
  twofold::GameRecorder recorder;
  std::string answer;  // the last text handed to the page
};

}  // namespace

int main() {
  std::unique_ptr<twofold::Host> host = twofold::MakeWebHost();
  auto program = std::make_unique<twofold::Program>(*host);
  PageRecord record;
  twofold::DealInPlay deal(program->table, &record.recorder);
  program->observer = &deal;
  twofold_register_game(&deal, &record);
  const int status = twofold::RunProgram(*program);
  record.recorder.ProgramEnded(program->table);
  twofold_register_game(nullptr, nullptr);
  twofold::NoteWebProgramEnded(status);
  return status;
}

// The page's calls, with the listeners it was given (twofold_register_game).
extern "C" {

// The seed value of the first deal the table stands at the start of, or -1.
EMSCRIPTEN_KEEPALIVE int twofold_game_first_deal_seed(void* deal) {
  return static_cast<twofold::DealInPlay*>(deal)->FirstDealAtItsStart().value_or(-1);
}

// The summary `twofold --stats` prints of the record as it is.
EMSCRIPTEN_KEEPALIVE const char* twofold_record_summary(void* record) {
  auto& page = *static_cast<PageRecord*>(record);
  const auto records = page.store.Read();
  page.answer = records ? twofold::PageSummaryText(*records) : std::string();
  return page.answer.c_str();
}

// The deals not judged yet, a line each: the seed value of a first deal (-1 for any
// other), a tab, the start position.
EMSCRIPTEN_KEEPALIVE const char* twofold_record_deals_to_judge(void* record) {
  auto& page = *static_cast<PageRecord*>(record);
  const auto records = page.store.Read();
  std::ostringstream lines;
  for (const twofold::DealToJudge& deal :
       twofold::DealsToJudge(records.value_or(std::vector<twofold::GameRecord>{}))) {
    lines << deal.seed.value_or(-1) << '\t' << deal.start << '\n';
  }
  page.answer = lines.str();
  return page.answer.c_str();
}

// The game file of a start position, for the solver; empty for a word that is none.
EMSCRIPTEN_KEEPALIVE const char* twofold_record_start_file(void* record, const char* start) {
  auto& page = *static_cast<PageRecord*>(record);
  page.answer = twofold::StartPositionFile(start).value_or(std::string());
  return page.answer.c_str();
}

// Keeps a verdict (yes, no or unknown) in every game of the deal of this start
// position that has none yet.
EMSCRIPTEN_KEEPALIVE void twofold_record_keep_verdict(void* record, const char* start,
                                                      const char* verdict) {
  const std::string word(verdict);
  const twofold::Winnable winnable = word == "yes"  ? twofold::Winnable::Yes
                                     : word == "no" ? twofold::Winnable::No
                                                    : twofold::Winnable::Unknown;
  twofold::KeepVerdictOfDeal(static_cast<PageRecord*>(record)->store, start, winnable);
}
}
