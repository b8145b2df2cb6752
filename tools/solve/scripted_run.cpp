/*
 * Plays a script text through a whole program in memory: the parsed commands become a
 * ScriptDriver, which a HeadlessHost uses as its input, and the table, status and error are
 * collected once the program returns.
 */
#include "tools/solve/scripted_run.h"

#include <memory>
#include <variant>

#include "engine/program.h"
#include "host/headless/headless_host.h"

#include "tools/replay/replay_script.h"
#include "tools/replay/script_driver.h"

namespace twofold::solve {

namespace {

// The scripts run here take no pictures.
class NoSnapshots final : public ReplaySnapshots {
 public:
  // False tells the driver that nothing was written. The empty ScriptEnd below asks for no picture
  // or text at the end.
  bool WriteShot(const std::string&) override { return false; }
  bool WriteText(const std::string&) override { return false; }
};

}  // namespace

ScriptedRun RunScript(const std::string& scriptText, int64_t startMicroseconds,
                      const FileMap& files) {
  ScriptedRun run;
  auto parsed = ParseScript(scriptText);
  if (const auto* error = std::get_if<ScriptError>(&parsed)) {
    run.error = "line " + std::to_string(error->lineNumber) + ": " + error->message;
    return run;
  }
  NoSnapshots snapshots;
  // The driver keeps a reference to snapshots and the host takes the driver as its input, so they
  // are declared in this order to outlive their users.
  ScriptDriver driver(std::get<std::vector<ScriptCommand>>(std::move(parsed)), {}, snapshots);
  HeadlessSetup setup;
  setup.timeOfDayAtZeroMicroseconds = startMicroseconds;
  setup.files = HeadlessFiles::InMemory;
  setup.problemsToStandardError = false;
  HeadlessHost host(driver, setup);
  host.memoryFiles().files = files;
  // The program holds the page and the font: far too large for the stack.
  auto program = std::make_unique<Program>(host);
  run.status = RunProgram(*program);
  // Filled in even when the run failed, so callers look at error before they use the table.
  run.table = program->table;
  run.error = driver.error();
  // The driver's own error comes first. Without one, a Quit that was never sent means the program
  // ended by itself.
  if (run.error.empty() && !driver.quitSent()) {
    run.error = "the program ended before the script ran out";
  }
  return run;
}

}  // namespace twofold::solve
