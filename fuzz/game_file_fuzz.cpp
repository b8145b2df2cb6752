// The game file reader: "savegame.dat" from the input, continued as the game menu's
// "continue game" does, then played for a few clicks that the input's first bytes
// pick among the table's places and buttons, so that a loaded value that slipped
// through is used by the moves, the deal, undo and the redraws.
#include "engine/turn_loop.h"
#include "fuzz/fuzz_run.h"
#include "menus/settings_file.h"
#include "render/board_geometry.h"
#include "screen/sprite_set.h"

namespace twofold {
namespace {

constexpr int kMostClicks = 12;

// A slot's card, or for the values past the slots the deal button, "Go Back" and
// "Options".
ScriptCommand PlaceClick(uint8_t pick) {
  const int choice = pick % (kSlotCount + 3);
  if (choice == kSlotCount) return ClickCommand(600, 410);
  if (choice == kSlotCount + 1) return ClickCommand(28, 456);
  if (choice == kSlotCount + 2) return ClickCommand(588, 456);
  const TextCell cell = SlotCell(choice + 1);
  return ClickCommand(8 * cell.column + 4, 16 * cell.row);
}

}  // namespace
}  // namespace twofold

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace twofold;
  FuzzBytes bytes(data, size);
  std::vector<ScriptCommand> clicks;
  const int count = bytes.TakeByte() % (kMostClicks + 1);
  for (int i = 0; i < count; ++i) clicks.push_back(PlaceClick(bytes.TakeByte()));
  clicks.push_back(IdleCommand());
  FuzzRun run(std::move(clicks));
  run.files()["savegame.dat"] = bytes.Rest();
  run.Run([](Program& program) {
    Machine& machine = program.machine;
    machine.SetGraphicsMode();
    LoadSpriteSet(machine, program.sprites);
    machine.SeedRandom();
    LoadSettings(program);
    program.table.FirstGame = 0;
    program.table.GameStartMode = StartMode::Saved;
    PlayGames(program);
  });
  return 0;
}
