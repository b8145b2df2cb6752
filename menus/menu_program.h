// The part of the program the menus work on: the machine, the pictures, the player's
// settings and the menus' own state. The whole program (engine/program.h) is built on
// it, so the menus can be handed the program without seeing the table.
#pragma once

#include "host/host.h"
#include "menus/menu_state.h"
#include "menus/settings.h"
#include "screen/machine.h"
#include "screen/sprite_set.h"

namespace twofold {

struct MenuProgram {
  explicit MenuProgram(Host& host) : machine(host) {}
  Machine machine;
  SpriteSet sprites;
  Settings settings;
  MenuState menus;
};

}  // namespace twofold
