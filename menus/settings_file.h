// The settings file "zarn.dat": reading and writing it, and loading the palette it sets.
#pragma once

#include "menus/settings.h"

namespace twofold {

struct MenuProgram;

// Reads the fifteen numbers of "zarn.dat" into the settings, derives the button face
// and the pressed label colours, and writes the palette registers the program owns.
void LoadSettings(MenuProgram& program);
// Writes those registers from the settings in memory, deriving the two colours again.
void LoadPalette(MenuProgram& program);
// Writes the seven lines of "zarn.dat" from the settings, replacing the file whole.
void SaveSettings(MenuProgram& program);

// Each level of the background + 4, at most 63: the face of raised buttons.
RgbTriple ButtonFaceFor(const RgbTriple& background);
// Each level of the prompt colour - 12, at least 0: the label of pressed buttons.
RgbTriple PressedTextFor(const RgbTriple& prompt);

}  // namespace twofold
