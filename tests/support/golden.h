// Golden pictures: a drawing compared pixel by pixel with tests/golden/NAME.
// TWOFOLD_UPDATE_GOLDEN=1 writes the golden anew instead (look at it before
// committing); a differing drawing is kept in build/golden-actual/ to be looked at.
#pragma once

#include <string>

#include "tests/support/card_table.h"
#include "tools/png/png_file.h"

namespace twofold::testing {

void ExpectMatchesGolden(const std::string& name, const RgbImage& actual);

}  // namespace twofold::testing
