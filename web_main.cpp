// The browser's entry point: builds the web host, runs the program, tells the page how
// it ended. The page stays, showing its last picture, after the program has ended.
#include <memory>

#include "engine/program.h"
#include "host/web/web_host.h"

int main() {
  std::unique_ptr<twofold::Host> host = twofold::MakeWebHost();
  auto program = std::make_unique<twofold::Program>(*host);
  const int status = twofold::RunProgram(*program);
  twofold::NoteWebProgramEnded(status);
  return status;
}
