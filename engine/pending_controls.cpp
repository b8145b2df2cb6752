// Interim definitions of the mouse services, the input wait, the buttons, the deal
// button, the game and options menus and the settings loader, so that the table can be
// played and tested while their real versions are being built. The whole file goes
// when they land.
#include <string>

#include "engine/program.h"
#include "input/input_wait.h"
#include "input/mouse_services.h"
#include "input/wait_seconds.h"
#include "menus/buttons.h"
#include "menus/game_menu.h"
#include "menus/settings_file.h"
#include "render/board_geometry.h"
#include "render/card_drawing.h"
#include "render/deal_button.h"
#include "screen/number_format.h"

namespace twofold {

void MouseReset(Program& program) {
  program.machine.MouseReset();
}
void ShowPointer(Program& program) {
  program.machine.ShowPointer();
}
void HidePointer(Program& program) {
  program.machine.HidePointer();
}
// Turns pixels into text cells 8 wide and 16 high, counted from 1: x 639, y 479 is column 80, row
// 30.
PointerReading ReadPointer(Program& program) {
  const PointerState state = program.machine.ReadPointerState();
  return {state.y / 16 + 1, state.x / 8 + 1, state.buttons};
}
void SetMouseRatio(Program& program, int sensitivity) {
  program.machine.SetMouseRatio(sensitivity, sensitivity);
}
// Needs the settings loaded, since the sensitivity is taken from them.
void StartMouse(Program& program) {
  MouseReset(program);
  WaitSeconds(program.machine, 0.05f);
  SetMouseRatio(program, program.settings.mouseSensitivity);
}

// Polls the mouse until its button reading is exactly 1 and returns where that was. The pointer is
// shown for the wait and hidden again before the click is returned.
Click WaitForClick(Program& program, int&, WaitMode mode) {
  Machine& machine = program.machine;
  ShowPointer(program);
  PointerReading reading = ReadPointer(program);
  // A button still held from the click before would count at once, so a fresh press first waits
  // for its release.
  if (mode == WaitMode::FreshPress) {
    while (reading.buttons == 1) reading = ReadPointer(program);
  }
  machine.NoteInputWait(true);
  Click click;
  for (;;) {
    reading = ReadPointer(program);
    click.textRow = reading.row;
    click.textColumn = reading.column;
    // The band comes from the same reading as the text cell, but goes into the click only when the
    // press is accepted.
    const BandPair band = PointerBand({reading.row, reading.column});
    WaitSeconds(machine, 0.01f);
    if (reading.buttons == 1) {
      click.bandRow = band.row;
      click.bandColumn = band.column;
      break;
    }
    // This reading ends the whole program from inside the wait, so no click is returned.
    if (reading.buttons == 4) machine.EndProgram();
  }
  machine.NoteInputWait(false);
  HidePointer(program);
  return click;
}

// For callers that keep no redraw state: a local one is passed and dropped.
Click WaitForClick(Program& program, WaitMode mode) {
  int redrawState = 0;
  return WaitForClick(program, redrawState, mode);
}

// Draws three nested frames, each one pixel further in, with the first colour on the top and left
// and the second on the right and bottom. State 0 looks raised, 1 pressed, and other values draw
// nothing.
void DrawBevel(Program& program, int state, int width, int height, int left, int top) {
  if (state != 0 && state != 1) return;
  static constexpr int kRaised[3][2] = {{7, 8}, {15, 8}, {7, 7}};
  static constexpr int kPressed[3][2] = {{8, 8}, {8, 7}, {8, 7}};
  Machine& machine = program.machine;
  for (int k = 1; k <= 3; ++k) {
    const int* colours = state == 0 ? kRaised[k - 1] : kPressed[k - 1];
    const int x1 = left + k - 1;
    const int y1 = top + k - 1;
    const int x2 = left + width - k + 1;
    const int y2 = top + height - k + 1;
    machine.DrawLine(x1, y1, x2, y1, colours[0]);
    machine.DrawLine(x1, y1, x1, y2, colours[0]);
    // Drawn after the top and left, so this colour takes the corners they share.
    machine.DrawLine(x2, y1, x2, y2, colours[1]);
    machine.DrawLine(x1, y2, x2, y2, colours[1]);
  }
}

// Also prints the label, in the current text colour, before returning the frame around it. A label
// of 25 characters at row 13, column 30 starts at pixel 232, 192 and gets width 216, left 223 and
// top 188.
ButtonBox ButtonGeometry(Program& program, int row, int column) {
  const std::string& label = program.menus.ButtonLabel;
  program.machine.LocateText(row, column);
  program.machine.PrintText(label);
  const int length = static_cast<int>(label.size());
  return {length * 8 + 16, 23, column * 8 - 17, row * 16 - 20};
}

// Draws at the text cursor, so the cursor, ButtonLabel and the text colour must be set first. The
// fill stops only at colour 5, so a label in another colour would be filled over.
void DrawButton(Program& program) {
  Machine& machine = program.machine;
  const ButtonBox box =
      ButtonGeometry(program, machine.TextCursorRow(), machine.TextCursorColumn());
  // This outline holds the fill in; the bevel's innermost frame later covers the same pixels.
  machine.DrawBox(box.left + 2, box.top + 2, box.left + box.width - 2, box.top + box.height - 2, 5);
  machine.FloodFill(box.left + 3, box.top + 3, 2, 5);
  const std::string& label = program.menus.ButtonLabel;
  const std::string bowls = "aoOpgbdDq";
  // The fill cannot enter the closed parts of these letters, so each gets its own from a point
  // inside: the first letter's cell starts at left + 9 and its point is left + 12.
  for (size_t i = 1; i <= label.size(); ++i) {
    for (const char letter : bowls) {
      if (label[i - 1] == letter) {
        machine.FloodFill(box.left + 4 + 8 * static_cast<int>(i), box.top + 13, 2, 5);
      }
    }
  }
  DrawBevel(program, 0, box.width, box.height, box.left, box.top);
  WaitSeconds(machine, 0.02f);
}

// Leaves the button looking pressed and the text colour at 5, as DrawButton needs it. With
// holdMode 0 it returns only after the release, otherwise at once.
void PressButton(Program& program, int holdMode) {
  Machine& machine = program.machine;
  machine.SetTextColour(4);
  const ButtonBox box =
      ButtonGeometry(program, machine.TextCursorRow(), machine.TextCursorColumn());
  machine.DrawBox(box.left + 2, box.top + 2, box.left + box.width - 2, box.top + box.height - 2, 4);
  machine.FloodFill(box.left + 3, box.top + 3, 0, 4);
  DrawBevel(program, 1, box.width, box.height, box.left, box.top);
  ShowPointer(program);
  if (holdMode == 0) {
    while (ReadPointer(program).buttons == 1) {
    }
  }
  HidePointer(program);
  machine.SetTextColour(5);
}

// Columns 28 to 55 are those a 25-character button at column 30 covers. With base 7, row 9 is item
// 1 and row 11 item 2, while row 10 between them gives 0. There is no upper limit, so callers
// check the item against their own list.
int MenuItemAt(int row, int column, int base) {
  if (column < 28 || column > 55) return 0;
  const int d = row - base;
  if (d < 0 || d % 2 != 0) return 0;
  return d / 2;
}

// ButtonLabel and the text cursor carry the label and the place to DrawButton.
void DrawButtonAt(Program& program, int row, int column, const char* label) {
  program.menus.ButtonLabel = label;
  program.machine.LocateText(row, column);
  DrawButton(program);
}

void PressButtonAt(Program& program, int row, int column, const char* label, int holdMode) {
  program.menus.ButtonLabel = label;
  program.machine.LocateText(row, column);
  PressButton(program, holdMode);
}

namespace {

// Both faces share one box: ButtonGeometry gives height 23 for the blank label, which becomes 58
// here to take in the picture. Outline 5 also selects the raised bevel, another colour the pressed
// one.
void DealButtonFace(Program& program, SpriteId picture, int outline, int face) {
  Machine& machine = program.machine;
  program.menus.ButtonLabel = "       ";
  machine.LocateText(25, 72);
  ButtonBox box = ButtonGeometry(program, machine.TextCursorRow(), machine.TextCursorColumn());
  box.height = 2 * box.height + 12;
  machine.PutSprite(576, 400, program.sprites.Image(picture), SpriteAction::Copy);
  machine.DrawBox(box.left + 2, box.top + 2, box.left + box.width - 2, box.top + box.height - 2,
                  outline);
  machine.FloodFill(box.left + 3, box.top + 3, face, outline);
  DrawBevel(program, outline == 5 ? 0 : 1, box.width, box.height, box.left, box.top);
}

void Beep(Program& program) {
  if (program.settings.soundOn != 0) program.machine.Beep();
}

void RedrawTable(Program& program) {
  program.machine.ClearScreen();
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    DrawCard(program, slot, program.table.Board[slot], false);
  }
}

}  // namespace

void DrawDealButton(Program& program) {
  DealButtonFace(program, SpriteId::DealText, 5, 2);
  WaitSeconds(program.machine, 0.05f);
}

// Waits for the release and leaves the pressed face on the screen; drawing the raised one again is
// up to the caller.
void PressDealButton(Program& program) {
  DealButtonFace(program, SpriteId::DealTextPressed, 4, 0);
  ShowPointer(program);
  while (ReadPointer(program).buttons == 1) {
  }
  HidePointer(program);
}

// Starts no game itself: the choice is left in GameStartMode and StartGameRequested for the caller
// to act on. A click beside the buttons beeps and waits again.
void GameMenu(Program& program) {
  static constexpr const char* kLabels[] = {
      "      restart game       ", "      continue game      ", "        new game         "};
  static constexpr int kModes[] = {-2, -1, 1};
  Machine& machine = program.machine;
  machine.ClearScreen();
  machine.SetTextColour(5);
  for (int i = 0; i < 3; ++i) DrawButtonAt(program, 13 + 2 * i, 30, kLabels[i]);
  for (;;) {
    const Click click = WaitForClick(program, WaitMode::FreshPress);
    // Base 9 makes rows 13, 15 and 17 items 2 to 4, so item - 2 indexes the labels and the modes.
    const int item = MenuItemAt(click.textRow, click.textColumn, 9);
    if (item >= 2 && item <= 4) {
      PressButtonAt(program, 13 + 2 * (item - 2), 30, kLabels[item - 2], 0);
      program.table.GameStartMode = kModes[item - 2];
      program.table.StartGameRequested = 1;
      return;
    }
    Beep(program);
  }
}

// Runs until an item leaves the menu; the two toggles go round again, which redraws the labels
// with their new state. With withEntry the screen is blanked first, after the Options button is
// shown pressed unless the game is won.
void OptionsMenu(Program& program, bool withEntry) {
  Machine& machine = program.machine;
  TableState& table = program.table;
  Settings& settings = program.settings;
  if (withEntry) {
    if (table.GameWon == 0) PressButtonAt(program, 29, 72, "Options", 0);
    machine.FillBox(0, 0, 640, 440, 0);
    machine.FillBox(0, 440, 540, 480, 0);
    machine.FillBox(0, 300, 640, 480, 0);
  }
  for (;;) {
    const std::string helps = settings.helpsOn != 0 ? " (ON) " : " (OFF)";
    const std::string sound = settings.soundOn != 0 ? " (ON) " : " (OFF)";
    const std::string labels[7] = {
        "    toggle helps " + helps + "  ", "toggle cheesy sound" + sound,
        "       color menu        ",        "    view instructions    ",
        "        new game         ",        "        exit menu        ",
        "return to game in process"};
    machine.SetTextColour(5);
    // With the game over there is nothing to return to, so the seventh item is neither drawn nor
    // accepted.
    const int items = table.GameOver != 0 ? 6 : 7;
    for (int i = 0; i < items; ++i) DrawButtonAt(program, 9 + 2 * i, 30, labels[i].c_str());
    int item = 0;
    for (;;) {
      const Click click = WaitForClick(program, WaitMode::FreshPress);
      item = MenuItemAt(click.textRow, click.textColumn, 7);
      if (item >= 1 && item <= items && item != 3 && item != 4) break;
      Beep(program);
    }
    PressButtonAt(program, 7 + 2 * item, 30, labels[item - 1].c_str(), 0);
    switch (item) {
      case 1:
        settings.helpsOn = settings.helpsOn != 0 ? 0 : 1;
        break;
      case 2:
        settings.soundOn = settings.soundOn != 0 ? 0 : 1;
        break;
      case 5:
        // After a finished game mode 1 is requested directly, without asking in GameMenu.
        if (table.GameOver != 0) {
          table.GameStartMode = 1;
          table.StartGameRequested = 1;
        } else {
          GameMenu(program);
        }
        return;
      case 6:
        // Only a request; the caller has to act on it.
        table.ExitMenuRequested = 1;
        return;
      default:
        // Only item 7 comes here; the menu was drawn over the table, so the table is drawn again.
        RedrawTable(program);
        return;
    }
  }
}

// The fields are known only by their order: four colours of red, green and blue, then sensitivity,
// sound and helps, 15 numbers in all. A read added or left out would shift every value after it.
void LoadSettings(Program& program) {
  Machine& machine = program.machine;
  Settings& settings = program.settings;
  machine.OpenFile("zarn.dat", FilePurpose::ReadRecords);
  RgbTriple* triples[] = {&settings.background, &settings.card, &settings.highlight,
                          &settings.prompt};
  for (RgbTriple* triple : triples) {
    triple->red = machine.ReadIntegerField();
    triple->green = machine.ReadIntegerField();
    triple->blue = machine.ReadIntegerField();
  }
  settings.mouseSensitivity = machine.ReadIntegerField();
  settings.soundOn = machine.ReadIntegerField();
  settings.helpsOn = machine.ReadIntegerField();
  machine.CloseFile();
  machine.SetDacColour(0, settings.background.red, settings.background.green,
                       settings.background.blue);
  // Colour 5 is the text and outline of the raised buttons, so the prompt setting shows there.
  machine.SetDacColour(5, settings.prompt.red, settings.prompt.green, settings.prompt.blue);
}

}  // namespace twofold
