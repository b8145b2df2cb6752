/*
 * Moves the player's settings between memory and their file, and turns them into palette
 * registers. LoadSettings and SaveSettings walk the same fields in the same order, which is all
 * that ties a number in the file to its meaning, so a change to one must be made in the other too.
 * Loading ends in LoadPalette, which can also be called alone on the colours already in memory.
 */
#include "menus/settings_file.h"

#include <algorithm>
#include <array>

#include "menus/menu_program.h"

namespace twofold {

namespace {

constexpr const char* kSettingsFile = "zarn.dat";
constexpr int kButtonFaceLift = 4;
constexpr int kPressedTextDrop = 12;
constexpr int kTopLevel = 63;

// Each level is read in its own statement because the reads consume the file in turn; as arguments
// of one call their order would be unspecified.
RgbTriple ReadTriple(Machine& machine) {
  RgbTriple triple;
  triple.red = machine.ReadIntegerField();
  triple.green = machine.ReadIntegerField();
  triple.blue = machine.ReadIntegerField();
  return triple;
}

void WriteTriple(Machine& machine, const RgbTriple& triple) {
  const std::array<RecordField, 3> line = {triple.red, triple.green, triple.blue};
  machine.WriteRecord(line);
}

void WriteNumber(Machine& machine, int value) {
  const std::array<RecordField, 1> line = {value};
  machine.WriteRecord(line);
}

void SetRegister(Machine& machine, int registerIndex, const RgbTriple& colour) {
  machine.SetDacColour(registerIndex, colour.red, colour.green, colour.blue);
}

}  // namespace

// A level of 30 becomes 34, while 61 would become 65 and is held at 63, the highest level a DAC
// register takes.
RgbTriple ButtonFaceFor(const RgbTriple& background) {
  auto lift = [](int level) { return std::min(level + kButtonFaceLift, kTopLevel); };
  return {lift(background.red), lift(background.green), lift(background.blue)};
}

// A level of 63 becomes 51; 12 and anything below it become 0, so no negative level comes out of
// the subtraction.
RgbTriple PressedTextFor(const RgbTriple& prompt) {
  auto drop = [](int level) { return std::max(level - kPressedTextDrop, 0); };
  return {drop(prompt.red), drop(prompt.green), drop(prompt.blue)};
}

void LoadSettings(MenuProgram& program) {
  Machine& machine = program.machine;
  Settings& settings = program.settings;
  machine.OpenFile(kSettingsFile, FilePurpose::ReadRecords);
  settings.background = ReadTriple(machine);
  settings.card = ReadTriple(machine);
  settings.highlight = ReadTriple(machine);
  settings.prompt = ReadTriple(machine);
  settings.mouseSensitivity = machine.ReadIntegerField();
  settings.soundOn = machine.ReadIntegerField();
  settings.helpsOn = machine.ReadIntegerField();
  machine.CloseFile();
  LoadPalette(program);
}

// Each derived colour must be worked out before its register is written, or the register would get
// the previous one. Registers 6, 7, 8 and 15 are left as they are, and DrawBevel draws with the
// last three.
void LoadPalette(MenuProgram& program) {
  Machine& machine = program.machine;
  Settings& settings = program.settings;
  SetRegister(machine, 0, settings.background);
  SetRegister(machine, 1, settings.card);
  settings.ButtonFaceColour = ButtonFaceFor(settings.background);
  SetRegister(machine, 2, settings.ButtonFaceColour);
  SetRegister(machine, 3, settings.highlight);
  SetRegister(machine, 5, settings.prompt);
  settings.PressedTextColour = PressedTextFor(settings.prompt);
  SetRegister(machine, 4, settings.PressedTextColour);
  SetRegister(machine, 9, {63, 0, 0});
  SetRegister(machine, 10, {0, 63, 0});
  SetRegister(machine, 11, {0, 0, 63});
  SetRegister(machine, 12, {63, 0, 0});
  SetRegister(machine, 13, {50, 50, 0});
  SetRegister(machine, 14, {0, 0, 0});
}

// The machine replaces the file in one piece when it is closed, so a missing old file
// is simply written anew and an interrupted write leaves the old settings whole.
void SaveSettings(MenuProgram& program) {
  Machine& machine = program.machine;
  const Settings& settings = program.settings;
  machine.OpenFile(kSettingsFile, FilePurpose::WriteRecords);
  WriteTriple(machine, settings.background);
  WriteTriple(machine, settings.card);
  WriteTriple(machine, settings.highlight);
  WriteTriple(machine, settings.prompt);
  WriteNumber(machine, settings.mouseSensitivity);
  WriteNumber(machine, settings.soundOn);
  WriteNumber(machine, settings.helpsOn);
  machine.CloseFile();
}

}  // namespace twofold
