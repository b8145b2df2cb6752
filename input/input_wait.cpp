#include "input/input_wait.h"

#include <algorithm>

#include "input/mouse_services.h"
#include "input/wait_seconds.h"
#include "screen/machine.h"

namespace twofold {

namespace {

constexpr float kPassSeconds = 0.01f;
constexpr int kLeftAlone = 1;
constexpr int kRightAlone = 2;
constexpr int kMiddleAlone = 4;
constexpr int kUpperHalfLastRow = 15;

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

void ChangeSensitivity(Machine& machine, int& sensitivity, int textRow) {
  PassDelays(machine, 1);
  sensitivity = SteppedSensitivity(sensitivity, textRow);
  PassDelays(machine, 4);
  SetMouseRatio(machine, sensitivity);
  PassDelays(machine, 4);
  ShowPointer(machine);
  ShowSensitivity(machine, sensitivity);
}

void RedrawCallersButtons(Machine& machine, const std::function<void()>& redrawButtons) {
  HidePointer(machine);
  if (redrawButtons) redrawButtons();
  ShowPointer(machine);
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

Click WaitForClick(Machine& machine, int& mouseSensitivity, WaitMode mode,
                   const std::function<void()>& redrawButtons) {
  const InputWaitNote note(machine);
  bool buttonsRedrawn = false;
  Click click;

  ShowPointer(machine);
  // Only a button held now is waited out; a press made and let go since the last
  // reading (while the caller drew, say) stays for the loop, however short it was.
  PointerReading reading = ReadHeldPointer(machine);
  if (mode == WaitMode::FreshPress) {
    while (reading.buttons == kLeftAlone) reading = ReadPointer(machine);
  }

  for (;;) {
    // Settled: a fresh press is awaited, or the caller's buttons show released again.
    if (mode == WaitMode::FreshPress || buttonsRedrawn) machine.NoteInputWait(true);
    reading = ReadPointer(machine);
    click.textRow = reading.row;
    click.textColumn = reading.column;
    // A pass that finds no button to act on, and no buttons of the caller's to redraw,
    // only waits: until an event comes, every pass would find the same.
    const bool acts = reading.buttons == kLeftAlone || reading.buttons == kRightAlone ||
                      reading.buttons == kMiddleAlone ||
                      (mode == WaitMode::Repeating && !buttonsRedrawn);
    if (!acts) machine.NoteIdleUntilEvent();
    WaitSeconds(machine, kPassSeconds);

    if (reading.buttons == kLeftAlone) break;
    if (reading.buttons == kRightAlone) {
      ChangeSensitivity(machine, mouseSensitivity, reading.row);
    } else if (reading.buttons == kMiddleAlone) {
      machine.EndProgram();
    }

    if (mode == WaitMode::Repeating && !buttonsRedrawn) {
      RedrawCallersButtons(machine, redrawButtons);
      buttonsRedrawn = true;
    }
  }

  HidePointer(machine);
  return click;
}

}  // namespace twofold
