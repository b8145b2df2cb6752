#include "screen/mouse_driver.h"

#include <algorithm>

#include "host/host.h"

namespace twofold {

namespace {

// Floor division, so that the remainder kept is never negative and motion back and
// forth by the same amount returns to the same pixel.
int FloorDivide(int numerator, int denominator, int& remainder) {
  int quotient = numerator / denominator;
  remainder = numerator % denominator;
  if (remainder < 0) {
    remainder += denominator;
    --quotient;
  }
  return quotient;
}

// One event never moves further than this; keeps the arithmetic far from overflow.
constexpr int kMaxMickeysPerEvent = 1 << 16;

int ClampMickeys(int mickeys) {
  return std::clamp(mickeys, -kMaxMickeysPerEvent, kMaxMickeysPerEvent);
}

int ClampX(int x) {
  return std::clamp(x, 0, kPageWidth - 1);
}
int ClampY(int y) {
  return std::clamp(y, 0, kPageHeight - 1);
}

}  // namespace

void ResetMouse(MouseDriver& mouse) {
  mouse.visibilityCounter = -1;
  mouse.x = kPageWidth / 2;
  mouse.y = kPageHeight / 2;
  mouse.horizontalMickeysPer8Pixels = 8;
  mouse.verticalMickeysPer8Pixels = 16;
  mouse.remainderX = 0;
  mouse.remainderY = 0;
}

void ShowMousePointer(MouseDriver& mouse) {
  mouse.visibilityCounter = std::min(mouse.visibilityCounter + 1, 0);
}

void HideMousePointer(MouseDriver& mouse) {
  // Saturate far below any nesting the program could reach rather than overflow.
  if (mouse.visibilityCounter > -32768) --mouse.visibilityCounter;
}

bool MousePointerVisible(const MouseDriver& mouse) {
  return mouse.visibilityCounter == 0;
}

void SetMickeyRatio(MouseDriver& mouse, int horizontalMickeys, int verticalMickeys) {
  mouse.horizontalMickeysPer8Pixels = std::max(horizontalMickeys, 1);
  mouse.verticalMickeysPer8Pixels = std::max(verticalMickeys, 1);
  // A remainder is counted in units of the old ratio; less than a pixel is dropped.
  mouse.remainderX = 0;
  mouse.remainderY = 0;
}

void MoveByMickeys(MouseDriver& mouse, int dxMickeys, int dyMickeys) {
  // Eight pixels per ratio mickeys: the remainder is kept in 1/ratio pixel units.
  const int pixelsX = FloorDivide(mouse.remainderX + ClampMickeys(dxMickeys) * 8,
                                  mouse.horizontalMickeysPer8Pixels, mouse.remainderX);
  const int pixelsY = FloorDivide(mouse.remainderY + ClampMickeys(dyMickeys) * 8,
                                  mouse.verticalMickeysPer8Pixels, mouse.remainderY);
  mouse.x = ClampX(mouse.x + pixelsX);
  mouse.y = ClampY(mouse.y + pixelsY);
}

void MoveTo(MouseDriver& mouse, int x, int y) {
  mouse.x = ClampX(x);
  mouse.y = ClampY(y);
  mouse.remainderX = 0;
  mouse.remainderY = 0;
}

void PressMouseButton(MouseDriver& mouse, int buttonBit) {
  mouse.buttonsHeld |= buttonBit;
  mouse.buttonsPressedSinceRead |= buttonBit;
}

void ReleaseMouseButton(MouseDriver& mouse, int buttonBit) {
  mouse.buttonsHeld &= ~buttonBit;
}

int HeldMouseButtons(const MouseDriver& mouse) {
  return mouse.buttonsHeld;
}

int ReadMouseButtons(MouseDriver& mouse) {
  const int buttons = mouse.buttonsHeld | mouse.buttonsPressedSinceRead;
  mouse.buttonsPressedSinceRead = 0;
  return buttons;
}

}  // namespace twofold
