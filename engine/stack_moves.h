// Runs of cards: a run sent to a foundation goes card by card from its last card up,
// and the rest of a run follows its top card to another column.
#pragma once

namespace twofold {

struct Program;
struct TableState;

// The moving card becomes the run's last card, with the count of cards above it
// remembered; ColumnHeights must be current.
void RedirectRunToFoundation(TableState& table);
// The foundation refused: the moving card is the selected card again.
void UndoRunRedirect(TableState& table);

enum class RunFit { Fits, TooLong };

// Moves the cards below SourceSlot's old place to below target, top to bottom. A run
// that would pass row 12 is refused with its message and taken back through "Go Back".
RunFit MoveRestOfRun(Program& program, int target);

}  // namespace twofold
