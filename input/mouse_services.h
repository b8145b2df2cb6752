// The mouse as the program sees it: the driver's functions, and the pointer reduced
// to the text cell under it.
#pragma once

namespace twofold {

class Machine;

// The mouse sensitivity: the driver's mickeys per 8 pixels, 1 fastest, 41 slowest.
inline constexpr int kFastestSensitivity = 1;
inline constexpr int kSlowestSensitivity = 41;

struct PointerReading {
  int row = 1;      // text cell under the pointer, 1-30
  int column = 1;   // 1-80
  int buttons = 0;  // 1 left, 2 right, 4 middle; compared as a whole
};

void MouseReset(Machine& machine);
void ShowPointer(Machine& machine);
void HidePointer(Machine& machine);
// The buttons held now, and any pressed since the last reading even if already let go
// (a press of a few milliseconds between two readings still counts); the reading takes
// those presses.
PointerReading ReadPointer(Machine& machine);
// The same reading of the buttons held now only, for waiting until a button is let go:
// a press since the last ReadPointer stays for the next one.
PointerReading ReadHeldPointer(Machine& machine);
// Both ratios; a sensitivity outside 1-41 gives the driver the nearest of them.
void SetMouseRatio(Machine& machine, int sensitivity);

// Start-up: reset, a 0.05 s pause, then the player's sensitivity.
void StartMouse(Machine& machine, int sensitivity);

}  // namespace twofold
