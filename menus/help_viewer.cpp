#include "menus/help_viewer.h"

#include <array>
#include <string_view>

#include "input/input_wait.h"
#include "menus/buttons.h"
#include "menus/menu_program.h"
#include "menus/settings_file.h"
#include "render/button_face.h"

namespace twofold {

namespace {

constexpr int kRecordsPerPage = 25;
constexpr int kButtonRow = 28;
constexpr int kButtonTop = 428;
constexpr int kBevelWidth = 48;
constexpr int kBevelHeight = 24;  // one line taller than the button's own box
constexpr int kTextAttribute = 5;
constexpr int kPageNumberAttribute = 4;

// What a page button needs to answer a click: text after the page, text before it.
enum class Needs { Nothing, TextBelow, TextAbove };

struct PageButton {
  const char* label;
  int column;
  int left;
  Needs needs;
};

constexpr PageButton kDown{"down", 19, 135, Needs::TextBelow};
constexpr PageButton kPageForward{"page", 29, 215, Needs::TextBelow};
constexpr PageButton kGame{"game", 39, 295, Needs::Nothing};
constexpr PageButton kPageBack{"page", 49, 375, Needs::TextAbove};
constexpr PageButton kUp{" up ", 59, 455, Needs::TextAbove};
constexpr std::array<const PageButton*, 5> kPageButtons{&kDown, &kPageForward, &kGame, &kPageBack,
                                                        &kUp};

bool Hits(const PageButton& button, int column) {
  return column >= button.column && column <= button.column + 3;
}

void DrawPageButton(MenuProgram& program, const PageButton& button) {
  DrawBevel(program.machine, Bevel::Raised, kBevelWidth, kBevelHeight, button.left, kButtonTop);
  DrawButtonAt(program, kButtonRow, button.column, button.label);
}

// In line-scroll mode a held button repeats, so the press does not wait for its release.
void PressPageButton(MenuProgram& program, const PageButton& button) {
  const ButtonHold hold = program.menus.help.ScrollMode == HelpScroll::Lines
                              ? ButtonHold::NoWait
                              : ButtonHold::UntilReleased;
  PressButtonAt(program, kButtonRow, button.column, button.label, hold);
}

// The first and the second page start at records 1 and 26; from there nothing lies
// before.
bool AtFirstPage(const HelpViewerState& help) {
  return help.NextRecord == 1 || help.NextRecord == kRecordsPerPage + 1;
}

// In page mode, and for "down" and " up " in either mode.
bool Answers(const HelpViewerState& help, const PageButton& button) {
  switch (button.needs) {
    case Needs::TextBelow:
      return !help.AtEnd;
    case Needs::TextAbove:
      return !AtFirstPage(help);
    case Needs::Nothing:
      break;
  }
  return true;
}

// The buttons that answer once the buttons show released again, which is when every
// click of the keyboard layer comes.
ClickTargets PageButtonTargets(const HelpViewerState& help) {
  ClickTargets targets;
  for (const PageButton* button : kPageButtons) {
    if (Answers(help, *button)) AddButton(targets, kButtonRow, button->column, button->label);
  }
  return targets;
}

void SetViewerPalette(Machine& machine) {
  machine.SetDacColour(0, 10, 20, 30);
  machine.SetDacColour(2, 14, 24, 34);
  machine.SetDacColour(4, 40, 40, 40);
  machine.SetDacColour(5, 60, 60, 60);
}

bool ReadRecordInto(Machine& machine, HelpViewerState& help, FixedRecord& record) {
  record = machine.ReadFixedRecord(help.NextRecord);
  help.AtEnd = record.atEnd;
  return !record.atEnd;
}

void WriteRecordText(Machine& machine, const FixedRecord& record) {
  machine.PrintText(
      std::string_view(reinterpret_cast<const char*>(record.bytes.data()), record.bytes.size()));
}

// Up to 25 records from NextRecord, with the page number; a first read past the end
// leaves the screen as it is.
void ShowPage(MenuProgram& program) {
  Machine& machine = program.machine;
  HelpViewerState& help = program.menus.help;
  FixedRecord record;
  if (ReadRecordInto(machine, help, record)) {
    if (help.ScrollMode != HelpScroll::Lines) machine.FillBox(1, 1, kPageWidth, 420, 0);
    machine.SetTextColour(kPageNumberAttribute);
    machine.LocateText(1, 72);
    machine.PrintText("Page ");
    machine.PrintNumber(help.NextRecord / kRecordsPerPage + 1, true);
    machine.SetTextColour(kTextAttribute);
    help.PageFirstRecord = help.NextRecord;
    WriteRecordText(machine, record);
    ++help.NextRecord;
    for (int line = 2; line <= kRecordsPerPage; ++line) {
      const bool more = ReadRecordInto(machine, help, record);
      WriteRecordText(machine, record);
      if (!more) break;
      ++help.NextRecord;
    }
  }
  help.ButtonLayout = PageButtonLayout::All;
  if (help.AtEnd) help.ButtonLayout = PageButtonLayout::AtEnd;
  if (AtFirstPage(help)) help.ButtonLayout = PageButtonLayout::AtTop;
  if (help.ScrollMode == HelpScroll::Pages) DrawPageButtons(program, help.ButtonLayout);
}

int AtLeastFirstRecord(int record) {
  return record < 1 ? 1 : record;
}

void LeaveViewer(MenuProgram& program) {
  Machine& machine = program.machine;
  machine.CloseFile();
  const int keptSensitivity = program.settings.mouseSensitivity;
  // A settings file removed while the game ran leaves the settings in memory as they
  // are; only the palette the viewer changed is put back.
  if (machine.FileExists("zarn.dat")) {
    LoadSettings(program);
  } else {
    LoadPalette(program);
  }
  program.settings.mouseSensitivity = keptSensitivity;
}

enum class Next { Wait, ShowPage, Leave };

// One click on the button row; which buttons answer depends on the mode and the page.
Next AnswerButtonRow(MenuProgram& program, int column) {
  HelpViewerState& help = program.menus.help;
  if (help.ScrollMode != HelpScroll::Lines) {
    if (Hits(kPageForward, column) && Answers(help, kPageForward)) {
      PressPageButton(program, kPageForward);
      return Next::ShowPage;
    }
    if (Hits(kGame, column)) {
      PressPageButton(program, kGame);
      return Next::Leave;
    }
    if (Hits(kPageBack, column) && Answers(help, kPageBack)) {
      PressPageButton(program, kPageBack);
      if (!help.AtEnd) {
        help.NextRecord -= 2 * kRecordsPerPage;
      } else {
        help.NextRecord = help.NextRecord - help.NextRecord % kRecordsPerPage - kRecordsPerPage;
      }
      help.NextRecord = AtLeastFirstRecord(help.NextRecord);
      return Next::ShowPage;
    }
  }
  if (Hits(kDown, column) && Answers(help, kDown)) {
    help.ScrollMode = HelpScroll::Lines;
    PressPageButton(program, kDown);
    help.NextRecord -= kRecordsPerPage - 1;
    return Next::ShowPage;
  }
  if (Hits(kUp, column) && Answers(help, kUp)) {
    help.ScrollMode = HelpScroll::Lines;
    PressPageButton(program, kUp);
    if (!help.AtEnd) {
      help.NextRecord -= kRecordsPerPage + 1;
    } else {
      help.NextRecord = help.PageFirstRecord - 1;
    }
    help.NextRecord = AtLeastFirstRecord(help.NextRecord);
    return Next::ShowPage;
  }
  return Next::Wait;
}

Next WaitForViewerClick(MenuProgram& program) {
  Machine& machine = program.machine;
  HelpViewerState& help = program.menus.help;
  // In line-scroll mode a held button counts at once; once let go, the page buttons
  // come back and the viewer is in page mode again.
  const bool scrolling = help.ScrollMode == HelpScroll::Lines;
  bool redrawn = false;
  machine.OfferClickTargets(PageButtonTargets(help));
  const Click click = WaitForClick(machine, program.settings.mouseSensitivity,
                                   scrolling ? WaitMode::Repeating : WaitMode::FreshPress,
                                   [&program, &help, &redrawn] {
                                     DrawPageButtons(program, help.ButtonLayout);
                                     redrawn = true;
                                   });
  if (redrawn) help.ButtonLayout = PageButtonLayout::JustRedrawn;
  if (help.ButtonLayout == PageButtonLayout::JustRedrawn) help.ScrollMode = HelpScroll::Pages;
  if (help.ScrollMode != HelpScroll::Lines) {
    // Wipes the mouse sensitivity line.
    machine.LocateText(30, 30);
    machine.PrintText("                           ");
  }
  if (click.textRow == kButtonRow) {
    const Next next = AnswerButtonRow(program, click.textColumn);
    if (next != Next::Wait) return next;
  }
  if (help.ScrollMode == HelpScroll::Lines) {
    // The press was held off the buttons: the scroll buttons show raised again.
    if (Answers(help, kDown)) DrawButtonAt(program, kButtonRow, kDown.column, kDown.label);
    if (Answers(help, kUp)) DrawButtonAt(program, kButtonRow, kUp.column, kUp.label);
  }
  return Next::Wait;
}

}  // namespace

void DrawPageButtons(MenuProgram& program, PageButtonLayout layout) {
  Machine& machine = program.machine;
  machine.SetTextColour(kTextAttribute);
  if (layout == PageButtonLayout::AtEnd) {
    machine.FillBox(1, 428, 290, 452, 0);
  } else {
    DrawPageButton(program, kDown);
    DrawPageButton(program, kPageForward);
  }
  DrawPageButton(program, kGame);
  if (layout == PageButtonLayout::AtTop) {
    machine.FillBox(350, 428, 640, 452, 0);
  } else {
    DrawPageButton(program, kPageBack);
    DrawPageButton(program, kUp);
  }
}

void HelpViewer(MenuProgram& program) {
  Machine& machine = program.machine;
  HelpViewerState& help = program.menus.help;
  SetViewerPalette(machine);
  machine.ClearScreen();
  help = HelpViewerState{};
  help.NextRecord = 1;
  // A missing file is created empty; one that cannot be created reads as empty.
  machine.OpenFile("readme.cnv", FilePurpose::FixedRecords);
  Next next = Next::ShowPage;
  for (;;) {
    if (next == Next::ShowPage) ShowPage(program);
    next = WaitForViewerClick(program);
    if (next == Next::Leave) break;
  }
  LeaveViewer(program);
}

}  // namespace twofold
