/*
 * Shows the game menu and the options menu and turns clicks into a result for the caller. Both
 * menus find the item from the clicked cell through MenuItemAt and keep waiting after a click that
 * selects nothing, with a beep if sound is on. OptionsMenu repeats draw, wait and run:
 * RunOptionsItem gives an empty optional for an item handled in place and an outcome for one that
 * ends the menu. Drawing, click targets and the check of the answer share the same row, label and
 * last-item helpers, so they stay in step.
 */
#include "menus/game_menu.h"

#include <array>
#include <optional>
#include <string>

#include "input/input_wait.h"
#include "menus/buttons.h"
#include "menus/colour_menu.h"
#include "menus/help_viewer.h"
#include "menus/menu_program.h"

namespace twofold {

namespace {

constexpr int kMenuColumn = 30;
constexpr int kGameMenuBase = 9;
constexpr int kOptionsMenuBase = 7;

struct GameMenuItem {
  int item = 0;
  int row = 0;
  const char* label = "";
  StartMode startMode = StartMode::Shuffled;
};

// Each row is kGameMenuBase plus twice the item number, as 9 + 2 * 2 = 13. Item 1 would be row 11,
// which has no button, so numbering starts at 2.
constexpr std::array<GameMenuItem, 3> kGameMenuItems{{
    {2, 13, "      restart game       ", StartMode::Replay},
    {3, 15, "      continue game      ", StartMode::Saved},
    {4, 17, "        new game         ", StartMode::Shuffled},
}};

// The items by their place in the menu, which is also how a click finds them.
enum OptionsItem : int {
  kToggleHelps = 1,
  kToggleSound = 2,
  kColourMenu = 3,
  kViewInstructions = 4,
  kNewGame = 5,
  kExitMenu = 6,
  kReturnToGame = 7,
};

// Item 1 lands on row 9 and item 7 on row 21. MenuItemAt gets the same base to turn a row back
// into an item.
int OptionsRow(int item) {
  return kOptionsMenuBase + 2 * item;
}

const char* OnOffText(int flag) {
  return flag != 0 ? " (ON) " : " (OFF)";
}

// The labels are 25 characters long in either state of a flag, so a redrawn button covers the old
// one exactly.
std::string OptionsLabel(const MenuProgram& program, int item) {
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

// Leaving out the return item works by shortening the range, so kReturnToGame must stay the last
// value of the enum.
int LastOptionsItem(const OptionsForm& form) {
  return form.gameOver ? kExitMenu : kReturnToGame;
}

void BeepWhenSoundOn(MenuProgram& program) {
  if (program.settings.soundOn != 0) program.machine.Beep();
}

void DrawOptionsButton(MenuProgram& program, int item) {
  DrawButtonAt(program, OptionsRow(item), kMenuColumn, OptionsLabel(program, item).c_str());
}

void PressOptionsButton(MenuProgram& program, int item) {
  PressButtonAt(program, OptionsRow(item), kMenuColumn, OptionsLabel(program, item).c_str());
}

// The table's "Options" button shows the press, then the screen is cleared in three
// boxes; the text cursor stays where it was.
void EnterOptionsMenu(MenuProgram& program, const OptionsForm& form) {
  if (form.pressesOptionsButton) PressButtonAt(program, kOptionsButton);
  Machine& machine = program.machine;
  machine.FillBox(0, 0, 640, 440, 0);
  machine.FillBox(0, 440, 540, 480, 0);
  // The second box stops at x 540, so the bottom right corner is wiped only by this last one,
  // which also goes over the lower part of the first two again.
  machine.FillBox(0, 300, 640, 480, 0);
}

void DrawOptionsMenu(MenuProgram& program, const OptionsForm& form) {
  program.machine.SetTextColour(5);
  for (int item = kToggleHelps; item <= LastOptionsItem(form); ++item) {
    DrawOptionsButton(program, item);
  }
}

ClickTargets OptionsTargets(const MenuProgram& program, const OptionsForm& form) {
  ClickTargets targets;
  for (int item = kToggleHelps; item <= LastOptionsItem(form); ++item) {
    AddButton(targets, OptionsRow(item), kMenuColumn, OptionsLabel(program, item));
  }
  return targets;
}

ClickTargets GameMenuTargets() {
  ClickTargets targets;
  for (const GameMenuItem& entry : kGameMenuItems) {
    AddButton(targets, entry.row, kMenuColumn, entry.label);
  }
  return targets;
}

int WaitForOptionsItem(MenuProgram& program, const OptionsForm& form) {
  for (;;) {
    program.machine.OfferClickTargets(OptionsTargets(program, form));
    const Click click = WaitForClick(program.machine, program.settings.mouseSensitivity);
    const int item = MenuItemAt(click.textRow, click.textColumn, kOptionsMenuBase);
    // The upper bound matters after a win: row 21 would still be item 7, but no such button is
    // shown, so the click only beeps.
    if (item >= kToggleHelps && item <= LastOptionsItem(form)) return item;
    BeepWhenSoundOn(program);
  }
}

// Runs a chosen item; the outcome once the menu is done.
std::optional<MenuOutcome> RunOptionsItem(MenuProgram& program, int item) {
  // Pressed before the switch, so a toggle shows its old text while held and its new text from the
  // redraw in its own case.
  PressOptionsButton(program, item);
  switch (item) {
    case kToggleHelps:
      // Any nonzero flag counts as on and becomes 0; a 0 becomes 1.
      program.settings.helpsOn = program.settings.helpsOn != 0 ? 0 : 1;
      DrawOptionsButton(program, item);
      return std::nullopt;
    case kToggleSound:
      program.settings.soundOn = program.settings.soundOn != 0 ? 0 : 1;
      DrawOptionsButton(program, item);
      return std::nullopt;
    case kColourMenu:
      // No clearing is needed afterwards: the colour menu's buttons on rows 11-19 have the same
      // column and width as options items 2-6, which are drawn over them.
      ColourMenu(program);
      return std::nullopt;
    case kViewInstructions:
      HelpViewer(program);
      // The viewer leaves its last page on screen, and the next round draws only buttons, so the
      // page must be wiped here. The viewer may also have loaded the settings file again, so the
      // toggle labels can differ from before.
      program.machine.ClearScreen();
      return std::nullopt;
    case kNewGame:
      return MenuOutcome::NewGame;
    case kExitMenu:
      return MenuOutcome::OpenExitMenu;
    default:
      return MenuOutcome::BackToTable;
  }
}

}  // namespace

StartMode GameMenu(MenuProgram& program) {
  Machine& machine = program.machine;
  machine.ClearScreen();
  machine.SetTextColour(5);
  for (const GameMenuItem& entry : kGameMenuItems) {
    DrawButtonAt(program, entry.row, kMenuColumn, entry.label);
  }
  for (;;) {
    machine.OfferClickTargets(GameMenuTargets());
    const Click click = WaitForClick(program.machine, program.settings.mouseSensitivity);
    const int item = MenuItemAt(click.textRow, click.textColumn, kGameMenuBase);
    for (const GameMenuItem& entry : kGameMenuItems) {
      // Item numbers are matched against the table, not used as an index, since they start at 2.
      // When no entry matches, the loop ends and the click is answered with a beep.
      if (entry.item != item) continue;
      PressButtonAt(program, entry.row, kMenuColumn, entry.label);
      return entry.startMode;
    }
    BeepWhenSoundOn(program);
  }
}

MenuOutcome OptionsMenu(MenuProgram& program, const OptionsForm& form) {
  // pressesOptionsButton is read only inside this call, so it has no effect when clearsScreen is
  // false.
  if (form.clearsScreen) EnterOptionsMenu(program, form);
  for (;;) {
    // The whole menu is drawn again each round, because the colour menu and the help viewer draw
    // over it.
    DrawOptionsMenu(program, form);
    const std::optional<MenuOutcome> outcome =
        RunOptionsItem(program, WaitForOptionsItem(program, form));
    if (outcome) return *outcome;
  }
}

}  // namespace twofold
