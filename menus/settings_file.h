// The settings file "zarn.dat": reading it, and loading the palette it sets.
#pragma once

namespace twofold {

struct Program;

// Reads the fifteen numbers of "zarn.dat" into the settings, derives the button face
// and the pressed label colours, and writes the palette registers the program owns.
void LoadSettings(Program& program);

}  // namespace twofold
