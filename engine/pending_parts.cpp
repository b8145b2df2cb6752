// Interim definitions of entry points whose real versions are being built right now.
// Each builder deletes its lines here as the real one lands; this file then goes.
#include "engine/program.h"
#include "menus/colour_menu.h"
#include "menus/exit_menu.h"
#include "menus/game_menu.h"
#include "menus/help_viewer.h"

namespace twofold {


}  // namespace twofold
