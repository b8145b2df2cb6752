// The browser's entry point: builds the web host, runs the program with the listener the
// page's question "Can this deal be won?" asks, tells the page how it ended. The page
// stays, showing its last picture, after the program has ended.
#include <emscripten/emscripten.h>

#include <memory>

#include "engine/program.h"
#include "host/web/web_bridge.h"
#include "host/web/web_host.h"
#include "stats/deal_in_play.h"

int main() {
  std::unique_ptr<twofold::Host> host = twofold::MakeWebHost();
  auto program = std::make_unique<twofold::Program>(*host);
  twofold::DealInPlay deal(program->table, nullptr);
  program->observer = &deal;
  twofold_register_game(&deal);
  const int status = twofold::RunProgram(*program);
  twofold_register_game(nullptr);
  twofold::NoteWebProgramEnded(status);
  return status;
}

// The page's call, with the listener it was given (twofold_register_game): the seed value
// of the first deal the table stands at the start of, or -1.
extern "C" EMSCRIPTEN_KEEPALIVE int twofold_game_first_deal_seed(void* deal) {
  return static_cast<twofold::DealInPlay*>(deal)->FirstDealAtItsStart().value_or(-1);
}
