// Mouse driver functions 0, 1, 2, 3 and 15.
#include "screen/machine.h"

namespace twofold {

void Machine::MouseReset() {
  ResetMouse(mouse_);
}

void Machine::ShowPointer() {
  ShowMousePointer(mouse_);
}

// Hides nest: after two from 0 the counter is -2, and two shows are needed before the pointer
// returns.
void Machine::HidePointer() {
  HideMousePointer(mouse_);
}

PointerState Machine::ReadPointerState() {
  PollInput(InputPollKind::Pointer);
  // PollInput has just pumped events, so a click already released still shows here, once.
  return {mouse_.x, mouse_.y, ReadMouseButtons(mouse_)};
}

PointerState Machine::ReadHeldPointerState() {
  PollInput(InputPollKind::Pointer);
  return {mouse_.x, mouse_.y, HeldMouseButtons(mouse_)};
}

void Machine::SetMouseRatio(int horizontalMickeys, int verticalMickeys) {
  SetMickeyRatio(mouse_, horizontalMickeys, verticalMickeys);
}

}  // namespace twofold
