#include "menus/game_menu.h"

#include <array>
#include <string>

#include "engine/program.h"
#include "input/input_wait.h"
#include "menus/buttons.h"
#include "menus/colour_menu.h"
#include "menus/help_viewer.h"
#include "render/card_drawing.h"

namespace twofold {

namespace {

constexpr int kMenuColumn = 30;
constexpr int kGameMenuBase = 9;
constexpr int kOptionsMenuBase = 7;

struct GameMenuItem {
  int item = 0;
  int row = 0;
  const char* label = "";
  int gameStartMode = 0;
};

constexpr std::array<GameMenuItem, 3> kGameMenuItems{{
    {2, 13, "      restart game       ", -2},
    {3, 15, "      continue game      ", -1},
    {4, 17, "        new game         ", 1},
}};

enum OptionsItem : int {
  kToggleHelps = 1,
  kToggleSound = 2,
  kColourMenu = 3,
  kViewInstructions = 4,
  kNewGame = 5,
  kExitMenu = 6,
  kReturnToGame = 7,
};

int OptionsRow(int item) {
  return kOptionsMenuBase + 2 * item;
}

const char* OnOffText(int flag) {
  return flag != 0 ? " (ON) " : " (OFF)";
}

std::string OptionsLabel(const Program& program, int item) {
  switch (item) {
    case kToggleHelps:
      return std::string("    toggle helps ") + OnOffText(program.settings.helpsOn) + "  ";
    case kToggleSound:
      return std::string("toggle cheesy sound") + OnOffText(program.settings.soundOn);
    case kColourMenu:
      return "       color menu        ";
    case kViewInstructions:
      return "    view instructions    ";
    case kNewGame:
      return "        new game         ";
    case kExitMenu:
      return "        exit menu        ";
    default:
      return "return to game in process";
  }
}

int LastOptionsItem(const Program& program) {
  return program.table.GameOver != 0 ? kExitMenu : kReturnToGame;
}

void BeepWhenSoundOn(Program& program) {
  if (program.settings.soundOn != 0) program.machine.Beep();
}

void DrawOptionsButton(Program& program, int item) {
  DrawButtonAt(program, OptionsRow(item), kMenuColumn, OptionsLabel(program, item).c_str());
}

void PressOptionsButton(Program& program, int item) {
  PressButtonAt(program, OptionsRow(item), kMenuColumn, OptionsLabel(program, item).c_str(), 0);
}

// The table's "Options" button shows the press, then the screen is cleared in three
// boxes; the text cursor stays where it was.
void EnterOptionsMenu(Program& program) {
  if (program.table.GameWon == 0) PressButtonAt(program, 29, 72, "Options", 0);
  Machine& machine = program.machine;
  machine.FillBox(0, 0, 640, 440, 0);
  machine.FillBox(0, 440, 540, 480, 0);
  machine.FillBox(0, 300, 640, 480, 0);
}

void DrawOptionsMenu(Program& program) {
  program.machine.SetTextColour(5);
  for (int item = kToggleHelps; item <= LastOptionsItem(program); ++item) {
    DrawOptionsButton(program, item);
  }
}

int WaitForOptionsItem(Program& program) {
  for (;;) {
    const Click click = WaitForClick(program, WaitMode::FreshPress);
    const int item = MenuItemAt(click.textRow, click.textColumn, kOptionsMenuBase);
    if (item >= kToggleHelps && item <= LastOptionsItem(program)) return item;
    BeepWhenSoundOn(program);
  }
}

void RedrawTable(Program& program) {
  program.machine.ClearScreen();
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    DrawCard(program, slot, program.table.Board[slot], false);
  }
}

// Runs a chosen item; true when the menu is done.
bool RunOptionsItem(Program& program, int item) {
  PressOptionsButton(program, item);
  switch (item) {
    case kToggleHelps:
      program.settings.helpsOn = program.settings.helpsOn != 0 ? 0 : 1;
      DrawOptionsButton(program, item);
      return false;
    case kToggleSound:
      program.settings.soundOn = program.settings.soundOn != 0 ? 0 : 1;
      DrawOptionsButton(program, item);
      return false;
    case kColourMenu:
      ColourMenu(program);
      return false;
    case kViewInstructions:
      HelpViewer(program);
      program.machine.ClearScreen();
      return false;
    case kNewGame:
      if (program.table.GameOver != 0) {
        program.table.GameStartMode = 1;
        program.table.StartGameRequested = 1;
      } else {
        GameMenu(program);
      }
      return true;
    case kExitMenu:
      program.table.ExitMenuRequested = 1;
      return true;
    default:
      RedrawTable(program);
      return true;
  }
}

}  // namespace

void GameMenu(Program& program) {
  Machine& machine = program.machine;
  machine.ClearScreen();
  machine.SetTextColour(5);
  for (const GameMenuItem& entry : kGameMenuItems) {
    DrawButtonAt(program, entry.row, kMenuColumn, entry.label);
  }
  for (;;) {
    const Click click = WaitForClick(program, WaitMode::FreshPress);
    const int item = MenuItemAt(click.textRow, click.textColumn, kGameMenuBase);
    for (const GameMenuItem& entry : kGameMenuItems) {
      if (entry.item != item) continue;
      PressButtonAt(program, entry.row, kMenuColumn, entry.label, 0);
      program.table.GameStartMode = entry.gameStartMode;
      program.table.StartGameRequested = 1;
      return;
    }
    BeepWhenSoundOn(program);
  }
}

void OptionsMenu(Program& program, bool withEntry) {
  if (withEntry) EnterOptionsMenu(program);
  for (;;) {
    DrawOptionsMenu(program);
    if (RunOptionsItem(program, WaitForOptionsItem(program))) return;
  }
}

}  // namespace twofold
