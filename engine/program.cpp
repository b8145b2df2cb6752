/*
 * Brings the machine up, loads pictures and settings, then hands over to the game loop. The end
 * arrives as a ProgramEnd exception, whose status becomes the return value; no other path returns
 * one, so PlayGames has to end that way too.
 */
#include "engine/program.h"

#include "engine/turn_loop.h"
#include "input/mouse_services.h"
#include "menus/exit_menu.h"
#include "menus/help_viewer.h"
#include "menus/settings_file.h"
#include "render/startup_splash.h"

namespace twofold {

int RunProgram(Program& program) {
  try {
    Machine& machine = program.machine;
    machine.SetGraphicsMode();
    LoadSpriteSet(machine, program.sprites);
    // The mouse, the clock and the table's arrays are ready as the program is built.
    machine.SeedRandom();
    ReadInstructionsFlag(program);
    LoadSettings(program);
    // Must follow LoadSettings, which supplies the sensitivity.
    StartMouse(machine, program.settings.mouseSensitivity);
    StartupSplash(machine, program.sprites, program.TileCounter);
    if (OpensInstructions(program.menus.InstructionsFlag)) HelpViewer(program);
    program.table.FirstGame = 1;
    program.table.GameStartMode = StartMode::Shuffled;
    PlayGames(program);
  } catch (const ProgramEnd& end) {
    return end.status;
  }
}

}  // namespace twofold
