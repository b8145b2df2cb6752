// The mouse driver: visibility counter, mickey-to-pixel ratio, position and buttons.
#pragma once

#include <cstdint>

namespace twofold {

struct MouseDriver {
  int visibilityCounter = -1;  // the pointer is drawn only at 0
  int x = 320;
  int y = 240;
  int horizontalMickeysPer8Pixels = 8;
  int verticalMickeysPer8Pixels = 16;
  // Motion not yet turned into a whole pixel, per axis, in 1/ratio pixels: 0 to
  // ratio - 1, so that slow motion adds up instead of being lost.
  int remainderX = 0;
  int remainderY = 0;
  int buttonsHeld = 0;  // bit 0 left, 1 right, 2 middle
  int buttonsPressedSinceRead = 0;
};

void ResetMouse(MouseDriver& mouse);
void ShowMousePointer(MouseDriver& mouse);
void HideMousePointer(MouseDriver& mouse);
bool MousePointerVisible(const MouseDriver& mouse);
// A ratio of 0 or below counts as 1.
void SetMickeyRatio(MouseDriver& mouse, int horizontalMickeys, int verticalMickeys);

void MoveByMickeys(MouseDriver& mouse, int dxMickeys, int dyMickeys);
void MoveTo(MouseDriver& mouse, int x, int y);
void PressMouseButton(MouseDriver& mouse, int buttonBit);
void ReleaseMouseButton(MouseDriver& mouse, int buttonBit);
// The buttons held now, and any pressed since the last reading even if already let go;
// the reading takes those presses.
int ReadMouseButtons(MouseDriver& mouse);
// The buttons held now; a press since the last ReadMouseButtons stays for the next.
int HeldMouseButtons(const MouseDriver& mouse);

}  // namespace twofold
