#include "input/mouse_services.h"

#include <algorithm>

#include "engine/program.h"
#include "input/wait_seconds.h"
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

void MouseReset(Program& program) {
  program.machine.MouseReset();
}

void ShowPointer(Program& program) {
  program.machine.ShowPointer();
}

void HidePointer(Program& program) {
  program.machine.HidePointer();
}

PointerReading ReadPointer(Program& program) {
  return ReadingOf(program.machine.ReadPointerState());
}

PointerReading ReadHeldPointer(Program& program) {
  return ReadingOf(program.machine.ReadHeldPointerState());
}

void SetMouseRatio(Program& program, int sensitivity) {
  // A settings file may hold any number here; the driver only ever gets a speed the
  // sensitivity control can reach, so the mouse stays usable.
  const int ratio = std::clamp(sensitivity, kFastestSensitivity, kSlowestSensitivity);
  program.machine.SetMouseRatio(ratio, ratio);
}

void StartMouse(Program& program) {
  MouseReset(program);
  WaitSeconds(program.machine, kResetSettleSeconds);
  SetMouseRatio(program, program.settings.mouseSensitivity);
}

}  // namespace twofold
