// A position of the table as one word of text, for a line of the record of games:
// Board, the stock and the dealt pile as one letter a card ("-" for none, "A"-"Z" for
// codes 1-26, "a"-"z" for 27-52), then ".", the stock's next index, ".", the dealt count.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "table/table_state.h"

namespace twofold {

std::string PositionText(const TableState& table);
// Nothing for a text that is not such a word, or whose numbers leave their ranges.
std::optional<TableState> PositionFromText(std::string_view text);

}  // namespace twofold
