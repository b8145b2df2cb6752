// The 80 x 30 text grid over the page: cursor, attribute, and a record of what was
// printed where.
#pragma once

#include <array>
#include <cstdint>

namespace twofold {

struct TextScreen {
  int row = 1;
  int column = 1;
  int attribute = 15;
};

}  // namespace twofold
