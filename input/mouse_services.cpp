#include "input/mouse_services.h"

#include <algorithm>

#include "input/wait_seconds.h"
#include "screen/machine.h"
#include "screen/number_format.h"

namespace twofold {

namespace {

constexpr float kResetSettleSeconds = 0.05f;

// The cell is found in reals, as the pointer's pixel over the cell size plus one.
int CellOf(int pixel, float cellSize) {
  return FloorToInt(static_cast<float>(pixel) / cellSize + 1.0f);
}

PointerReading ReadingOf(const PointerState& state) {
  PointerReading reading;
  reading.row = CellOf(state.y, 16.0f);
  reading.column = CellOf(state.x, 8.0f);
  reading.buttons = state.buttons;
  return reading;
}

}  // namespace

void MouseReset(Machine& machine) {
  machine.MouseReset();
}

void ShowPointer(Machine& machine) {
  machine.ShowPointer();
}

void HidePointer(Machine& machine) {
  machine.HidePointer();
}

PointerReading ReadPointer(Machine& machine) {
  return ReadingOf(machine.ReadPointerState());
}

PointerReading ReadHeldPointer(Machine& machine) {
  return ReadingOf(machine.ReadHeldPointerState());
}

void SetMouseRatio(Machine& machine, int sensitivity) {
  // A settings file may hold any number here; the driver only ever gets a speed the
  // sensitivity control can reach, so the mouse stays usable.
  const int ratio = std::clamp(sensitivity, kFastestSensitivity, kSlowestSensitivity);
  machine.SetMouseRatio(ratio, ratio);
}

void StartMouse(Machine& machine, int sensitivity) {
  MouseReset(machine);
  WaitSeconds(machine, kResetSettleSeconds);
  SetMouseRatio(machine, sensitivity);
}

}  // namespace twofold
