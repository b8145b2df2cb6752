// The instructions flag reader: "instr.dat" from the input, read as start-up reads it,
// the help viewer opened when it says so, then the exit menu drawn with the flag in
// its label, the flag switched and written back on the way out.
#include "fuzz/fuzz_run.h"
#include "menus/exit_menu.h"
#include "menus/help_viewer.h"
#include "menus/settings_file.h"
#include "screen/sprite_set.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace twofold;
  // "game" in the help viewer, should it open; the flag's row of the exit menu; "exit".
  FuzzRun run(
      {ClickCommand(316, 440), ClickCommand(276, 200), ClickCommand(276, 264), IdleCommand()});
  run.files()["instr.dat"] = std::string(reinterpret_cast<const char*>(data), size);
  run.Run([](Program& program) {
    Machine& machine = program.machine;
    machine.SetGraphicsMode();
    LoadSpriteSet(machine, program.sprites);
    ReadInstructionsFlag(program);
    LoadSettings(program);
    if (program.menus.InstructionsFlag == "(ON) ") HelpViewer(program);
    machine.ClearScreen();
    ExitMenu(program);
  });
  return 0;
}
