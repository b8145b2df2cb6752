// The deal button at the lower right of the table, a picture on a button face.
#pragma once

namespace twofold {

struct Program;

void DrawDealButton(Program& program);
// Draws the button pressed and returns when the left button is no longer held.
void PressDealButton(Program& program);

}  // namespace twofold
