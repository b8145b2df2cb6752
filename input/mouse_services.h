// The mouse as the program sees it: the driver's functions, and the pointer reduced
// to the text cell under it.
#pragma once

namespace twofold {

struct Program;

// The mouse sensitivity: the driver's mickeys per 8 pixels, 1 fastest, 41 slowest.
inline constexpr int kFastestSensitivity = 1;
inline constexpr int kSlowestSensitivity = 41;

struct PointerReading {
  int row = 1;      // text cell under the pointer, 1-30
  int column = 1;   // 1-80
  int buttons = 0;  // 1 left, 2 right, 4 middle; compared as a whole
};

void MouseReset(Program& program);
void ShowPointer(Program& program);
void HidePointer(Program& program);
// The buttons held now, and any pressed since the last reading even if already let go
// (a press of a few milliseconds between two readings still counts); the reading takes
// those presses.
PointerReading ReadPointer(Program& program);
// The same reading of the buttons held now only, for waiting until a button is let go:
// a press since the last ReadPointer stays for the next one.
PointerReading ReadHeldPointer(Program& program);
// Both ratios; a sensitivity outside 1-41 gives the driver the nearest of them.
void SetMouseRatio(Program& program, int sensitivity);

// Start-up: reset, a 0.05 s pause, then the player's sensitivity.
void StartMouse(Program& program);

}  // namespace twofold
