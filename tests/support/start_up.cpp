/*
 * Puts the shipped files into the test host before running the loaders that need them.
 */
#include "tests/support/start_up.h"

#include "menus/settings_file.h"
#include "screen/sprite_set.h"
#include "tests/support/shipped_files.h"

namespace twofold::testing {

void StartLikeTheGame(Program& program, TestHost& host) {
  LoadShippedFiles(host);
  program.machine.SetGraphicsMode();
  LoadSpriteSet(program.machine, program.sprites);
  LoadSettings(program);
}

void LoadShippedPictures(Program& program, TestHost& host) {
  LoadShippedFiles(host);
  LoadSpriteSet(program.machine, program.sprites);
  // This empties the whole map, including files a test added earlier, so add others only after
  // this call.
  host.files.clear();
}

}  // namespace twofold::testing
