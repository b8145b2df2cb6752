#include "menus/settings_file.h"

#include <algorithm>

#include "engine/program.h"

namespace twofold {

namespace {

constexpr int kButtonFaceLift = 4;
constexpr int kPressedTextDrop = 12;
constexpr int kTopLevel = 63;

RgbTriple ReadTriple(Machine& machine) {
  RgbTriple triple;
  triple.red = machine.ReadIntegerField();
  triple.green = machine.ReadIntegerField();
  triple.blue = machine.ReadIntegerField();
  return triple;
}

RgbTriple Lifted(const RgbTriple& colour, int step) {
  auto lift = [step](int level) { return std::min(level + step, kTopLevel); };
  return {lift(colour.red), lift(colour.green), lift(colour.blue)};
}

RgbTriple Dropped(const RgbTriple& colour, int step) {
  auto drop = [step](int level) { return std::max(level - step, 0); };
  return {drop(colour.red), drop(colour.green), drop(colour.blue)};
}

void SetRegister(Machine& machine, int registerIndex, const RgbTriple& colour) {
  machine.SetDacColour(registerIndex, colour.red, colour.green, colour.blue);
}

}  // namespace

void LoadSettings(Program& program) {
  Machine& machine = program.machine;
  Settings& settings = program.settings;
  machine.OpenFile("zarn.dat", FilePurpose::ReadRecords);
  settings.background = ReadTriple(machine);
  settings.card = ReadTriple(machine);
  settings.highlight = ReadTriple(machine);
  settings.prompt = ReadTriple(machine);
  settings.mouseSensitivity = machine.ReadIntegerField();
  settings.soundOn = machine.ReadIntegerField();
  settings.helpsOn = machine.ReadIntegerField();
  machine.CloseFile();

  SetRegister(machine, 0, settings.background);
  SetRegister(machine, 1, settings.card);
  settings.ButtonFaceColour = Lifted(settings.background, kButtonFaceLift);
  SetRegister(machine, 2, settings.ButtonFaceColour);
  SetRegister(machine, 3, settings.highlight);
  SetRegister(machine, 5, settings.prompt);
  settings.PressedTextColour = Dropped(settings.prompt, kPressedTextDrop);
  SetRegister(machine, 4, settings.PressedTextColour);
  SetRegister(machine, 9, {63, 0, 0});
  SetRegister(machine, 10, {0, 63, 0});
  SetRegister(machine, 11, {0, 0, 63});
  SetRegister(machine, 12, {63, 0, 0});
  SetRegister(machine, 13, {50, 50, 0});
  SetRegister(machine, 14, {0, 0, 0});
}

}  // namespace twofold
