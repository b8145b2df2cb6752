// Builds the desktop host, runs the program, returns its exit status.
#include <memory>

#include "engine/program.h"
#include "host/process/standard_streams.h"
#include "host/sdl/sdl_host.h"

int main() {
  twofold::OpenClosedStandardStreams();
  std::unique_ptr<twofold::Host> host = twofold::MakeSdlHost();
  if (!host) return 1;
  auto program = std::make_unique<twofold::Program>(*host);
  return twofold::RunProgram(*program);
}
