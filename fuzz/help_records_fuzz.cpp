// The help file's record reader: "readme.cnv" from the input, paged through by the
// help viewer with the buttons the input's first bytes pick (a held "down" among
// them), then left by "game".
#include "fuzz/fuzz_run.h"
#include "menus/help_viewer.h"
#include "menus/settings_file.h"

namespace twofold {
namespace {

constexpr int kMostPresses = 10;
constexpr int kButtonY = 440;
constexpr int kButtonX[] = {156, 236, 396, 476};  // down, page forward, page back, up

void AddPress(std::vector<ScriptCommand>& script, uint8_t pick) {
  if (pick % 5 < 4) {
    script.push_back(ClickCommand(kButtonX[pick % 5], kButtonY));
    return;
  }
  // "down" held for a while: the line scroll repeats until it is let go.
  ScriptCommand move;
  move.kind = ScriptCommand::Kind::Move;
  move.x = kButtonX[0];
  move.y = kButtonY;
  ScriptCommand down;
  down.kind = ScriptCommand::Kind::Down;
  ScriptCommand wait;
  wait.kind = ScriptCommand::Kind::Wait;
  wait.microseconds = 1 + (pick >> 3) * 20000;
  ScriptCommand up;
  up.kind = ScriptCommand::Kind::Up;
  script.insert(script.end(), {IdleCommand(), move, down, wait, up});
}

}  // namespace
}  // namespace twofold

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace twofold;
  FuzzBytes bytes(data, size);
  std::vector<ScriptCommand> script;
  const int presses = bytes.TakeByte() % (kMostPresses + 1);
  for (int i = 0; i < presses; ++i) AddPress(script, bytes.TakeByte());
  script.push_back(ClickCommand(316, kButtonY));  // "game"
  script.push_back(IdleCommand());
  FuzzRun run(std::move(script));
  run.files()["readme.cnv"] = bytes.Rest();
  run.Run([](Program& program) {
    program.machine.SetGraphicsMode();
    LoadSpriteSet(program.machine, program.sprites);
    LoadSettings(program);
    HelpViewer(program);
  });
  return 0;
}
