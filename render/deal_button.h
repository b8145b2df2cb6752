// The deal button at the lower right of the table, a picture on a button face.
#pragma once

#include "render/button_face.h"

namespace twofold {

class Machine;
struct SpriteSet;

// The button's box, below the foundations at the right.
ButtonBox DealButtonArea();
void DrawDealButton(Machine& machine, const SpriteSet& sprites);
// Draws the button pressed and returns when the left button is no longer held.
void PressDealButton(Machine& machine, const SpriteSet& sprites);

}  // namespace twofold
