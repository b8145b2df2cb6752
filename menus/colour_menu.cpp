/*
 * Offers the colours that can be edited and runs the live editor on the chosen one. ColourMenu
 * turns a click into an item, and RunColourEntry copies that item's setting, hands the copy to
 * ColourEditor and stores it afterwards. The editor ends on a click in this menu, so its return
 * value becomes the next item without another wait. The loop goes on until the return item is
 * chosen.
 */
#include "menus/colour_menu.h"

#include <array>

#include "input/input_wait.h"
#include "menus/buttons.h"
#include "menus/colour_editor.h"
#include "menus/menu_program.h"
#include "render/card_drawing.h"

namespace twofold {

namespace {

constexpr int kButtonColumn = 30;
// The rows in kItems must equal this base plus twice the item number: item 1 is on row 11, item 5
// on row 19. The editor has its own copy of the base, so both must change together.
constexpr int kMenuBase = 9;
constexpr int kReturnItem = 5;
constexpr int kQueenOfHearts = 12;
constexpr TextCell kNormalSample{25, 31};
constexpr TextCell kHighlightedSample{25, 48};

struct ColourItem {
  int row = 0;
  const char* label = "";
  int registerIndex = 0;
  // Null for the item that leaves, so that entry must not reach RunColourEntry, which dereferences
  // it.
  RgbTriple Settings::*setting = nullptr;
  bool sampleCards = false;
};

// Items 1-4 edit a colour; item 5 leaves (entry 0 unused).
constexpr std::array<ColourItem, 6> kItems{{
    {},
    {11, "    change card color    ", 1, &Settings::card, true},
    {13, "  change highlight color ", 3, &Settings::highlight, true},
    {15, " change background color ", 0, &Settings::background, false},
    {17, "   change prompt color   ", 5, &Settings::prompt, false},
    {19, " return to options menu  ", 0, nullptr, false},
}};

void DrawColourMenu(MenuProgram& program) {
  program.machine.FillBox(0, 0, kPageWidth, 440, 0);
  program.machine.SetTextColour(5);
  for (size_t item = 1; item < kItems.size(); ++item) {
    DrawButtonAt(program, kItems[item].row, kButtonColumn, kItems[item].label);
  }
}

// Edits one setting with the sample cards beside it when they show its colour; returns
// the item chosen by the click that ended the editor.
int RunColourEntry(MenuProgram& program, const ColourItem& item) {
  RgbTriple& setting = program.settings.*item.setting;
  // The editor works on a copy; until it returns, the setting holds the old colour although the
  // register already shows the new one.
  RgbTriple working = setting;
  if (item.sampleCards) {
    DrawCard(program.machine, program.sprites, kNormalSample, kQueenOfHearts, false);
    DrawCard(program.machine, program.sprites, kHighlightedSample, kQueenOfHearts, true);
  }
  const int next = ColourEditor(program, item.registerIndex, working);
  setting = working;
  if (item.sampleCards) {
    EraseCard(program.machine, kNormalSample);
    EraseCard(program.machine, kHighlightedSample);
  }
  return next;
}

}  // namespace

ClickTargets ColourMenuTargets() {
  ClickTargets targets;
  for (size_t item = 1; item < kItems.size(); ++item) {
    AddButton(targets, kItems[item].row, kButtonColumn, kItems[item].label);
  }
  return targets;
}

void ColourMenu(MenuProgram& program) {
  DrawColourMenu(program);
  int item = 0;
  bool chosen = false;  // the click that ended an editor is the next choice
  for (;;) {
    if (!chosen) {
      program.machine.OfferClickTargets(ColourMenuTargets());
      const Click click = WaitForClick(program.machine, program.settings.mouseSensitivity);
      item = MenuItemAt(click.textRow, click.textColumn, kMenuBase);
    }
    // Cleared on every pass, so an item carried over from the editor is used once. If it was 0,
    // the pass ends at the beep test and the next one waits for a fresh click.
    chosen = false;
    if (item >= 1 && item < kReturnItem) {
      const ColourItem& entry = kItems[static_cast<size_t>(item)];
      PressButtonAt(program, entry.row, kButtonColumn, entry.label);
      const int next = RunColourEntry(program, entry);
      // The button stays pressed while its editor runs and is raised here, before the next choice
      // is pressed, which may be the same button again.
      DrawButtonAt(program, entry.row, kButtonColumn, entry.label);
      item = next;
      chosen = true;
    } else if (item == kReturnItem) {
      PressButtonAt(program, kItems[kReturnItem].row, kButtonColumn, kItems[kReturnItem].label);
      return;
    } else if (program.settings.soundOn != 0) {
      program.machine.Beep();
    }
  }
}

}  // namespace twofold
