// The settings reader: "zarn.dat" from the input, loaded with its palette, the mouse
// given its sensitivity and moved, and the table drawn and turned into a picture in
// those colours, as the program shows it.
#include "fuzz/fuzz_run.h"
#include "input/mouse_services.h"
#include "menus/settings_file.h"
#include "render/card_drawing.h"
#include "screen/page_rgb.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace twofold;
  FuzzRun run;
  run.files()["zarn.dat"] = std::string(reinterpret_cast<const char*>(data), size);
  run.Run([](Program& program) {
    Machine& machine = program.machine;
    machine.SetGraphicsMode();
    LoadSpriteSet(machine, program.sprites);
    LoadSettings(program);
    StartMouse(program.machine, program.settings.mouseSensitivity);
    ReadPointer(program.machine);
    for (int slot = 1; slot <= 10; ++slot)
      DrawCard(program.machine, program.sprites, slot, slot * 5, slot == 3);
    const std::vector<uint8_t> rgb = PageToRgb(machine.page(), machine.dac());
    if (rgb.empty()) __builtin_trap();
  });
  return 0;
}
