// Mouse driver functions 0, 1, 2, 3 and 15.
#include "screen/machine.h"

namespace twofold {

void Machine::MouseReset() {
  ResetMouse(mouse_);
}

void Machine::ShowPointer() {
  ShowMousePointer(mouse_);
}

void Machine::HidePointer() {
  HideMousePointer(mouse_);
}

PointerState Machine::ReadPointerState() {
  PollInput(InputPollKind::Pointer);
  PointerState state;
  state.x = mouse_.x;
  state.y = mouse_.y;
  state.buttons = ReadMouseButtons(mouse_);
  return state;
}

PointerState Machine::ReadHeldPointerState() {
  PollInput(InputPollKind::Pointer);
  PointerState state;
  state.x = mouse_.x;
  state.y = mouse_.y;
  state.buttons = HeldMouseButtons(mouse_);
  return state;
}

void Machine::SetMouseRatio(int horizontalMickeys, int verticalMickeys) {
  SetMickeyRatio(mouse_, horizontalMickeys, verticalMickeys);
}

}  // namespace twofold
