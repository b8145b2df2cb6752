// The two hints shown before each click when the helps setting is on: the dealt card
// can be played, or a column's last card can go to a foundation.
#pragma once

namespace twofold {

struct Program;
struct TableState;

// ColumnHeights must be current.
bool DealtCardPlayable(const TableState& table);
bool OrderedMoveAvailable(const TableState& table);
void ShowHints(Program& program);

}  // namespace twofold
