#include "input/input_wait.h"

#include <algorithm>

#include "engine/program.h"
#include "input/mouse_services.h"
#include "input/wait_seconds.h"
#include "menus/colour_menu.h"
#include "menus/help_viewer.h"
#include "render/board_geometry.h"

namespace twofold {

namespace {

constexpr float kPassSeconds = 0.01f;
constexpr int kLeftAlone = 1;
constexpr int kRightAlone = 2;
constexpr int kMiddleAlone = 4;
constexpr int kUpperHalfLastRow = 15;
constexpr int kButtonsRedrawnLayout = 2;

void PassDelays(Machine& machine, int count) {
  for (int i = 0; i < count; ++i) WaitSeconds(machine, kPassSeconds);
}

// Lower half of the screen slows the pointer, upper half speeds it up.
int SteppedSensitivity(int sensitivity, int textRow) {
  // A value from the settings file outside the range is first brought into it, so the
  // first step already moves the speed the driver was given.
  const int current = std::clamp(sensitivity, kFastestSensitivity, kSlowestSensitivity);
  const int stepped = textRow > kUpperHalfLastRow ? current + 1 : current - 1;
  return std::clamp(stepped, kFastestSensitivity, kSlowestSensitivity);
}

void ShowSensitivity(Machine& machine, int sensitivity) {
  machine.SetTextColour(5);
  machine.LocateText(30, 30);
  machine.PrintText("mouse sensitivity:         ");
  machine.LocateText(30, 30);
  machine.PrintText("mouse sensitivity: ");
  const float percent = static_cast<float>(kSlowestSensitivity - sensitivity) * 2.5f;
  machine.PrintNumber(static_cast<double>(percent));
  machine.PrintText("%");
}

void ChangeSensitivity(Program& program, int textRow) {
  Machine& machine = program.machine;
  PassDelays(machine, 1);
  int& sensitivity = program.settings.mouseSensitivity;
  sensitivity = SteppedSensitivity(sensitivity, textRow);
  PassDelays(machine, 4);
  SetMouseRatio(program, sensitivity);
  PassDelays(machine, 4);
  ShowPointer(program);
  ShowSensitivity(machine, sensitivity);
}

void RedrawCallersButtons(Program& program, WaitMode mode, int redrawState) {
  HidePointer(program);
  if (mode == WaitMode::ColourSteps) {
    DrawStepButtonsRaised(program);
  } else {
    DrawPageButtons(program, redrawState);
  }
  ShowPointer(program);
}

// Tells the machine the wait has ended, however it ends.
struct InputWaitNote {
  explicit InputWaitNote(Machine& waitingMachine) : machine(waitingMachine) {}
  InputWaitNote(const InputWaitNote&) = delete;
  InputWaitNote& operator=(const InputWaitNote&) = delete;
  ~InputWaitNote() { machine.NoteInputWait(false); }
  Machine& machine;
};

}  // namespace

Click WaitForClick(Program& program, int& redrawState, WaitMode mode) {
  Machine& machine = program.machine;
  const InputWaitNote note(machine);
  bool buttonsRedrawn = false;
  Click click;

  ShowPointer(program);
  PointerReading reading = ReadPointer(program);
  if (mode == WaitMode::FreshPress) {
    while (reading.buttons == kLeftAlone) reading = ReadPointer(program);
  }

  for (;;) {
    // Settled: a fresh press is awaited, or the caller's buttons show released again.
    if (mode == WaitMode::FreshPress || buttonsRedrawn) machine.NoteInputWait(true);
    reading = ReadPointer(program);
    click.textRow = reading.row;
    click.textColumn = reading.column;
    const BandPair band = PointerBand({reading.row, reading.column});
    WaitSeconds(machine, kPassSeconds);

    if (reading.buttons == kLeftAlone) {
      click.bandRow = band.row;
      click.bandColumn = band.column;
      break;
    }
    if (reading.buttons == kRightAlone) {
      ChangeSensitivity(program, reading.row);
    } else if (reading.buttons == kMiddleAlone) {
      machine.EndProgram();
    }

    if (mode != WaitMode::FreshPress && !buttonsRedrawn) {
      RedrawCallersButtons(program, mode, redrawState);
      buttonsRedrawn = true;
    }
  }

  if (mode == WaitMode::HelpPages && buttonsRedrawn) redrawState = kButtonsRedrawnLayout;
  HidePointer(program);
  return click;
}

Click WaitForClick(Program& program, WaitMode mode) {
  int redrawState = 0;
  return WaitForClick(program, redrawState, mode);
}

}  // namespace twofold
