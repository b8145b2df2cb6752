// The two hints shown before each click when the helps setting is on: the dealt card
// can be played, or a column's last card can go to a foundation (table/hint_rules.h).
#pragma once

namespace twofold {

struct Program;

void ShowHints(Program& program);

}  // namespace twofold
