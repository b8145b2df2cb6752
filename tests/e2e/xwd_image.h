// Reads the window dumps that xwd writes (X Window Dump, version 7) into RGB pictures.
#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "tools/png/png_file.h"

namespace twofold::testing {

struct XwdError {
  std::string message;
};

// Z-format dumps of 8, 16, 24 or 32 bits a pixel, in either byte order; true and
// direct colour visuals are read through their masks, the others through the dump's
// colour table.
std::variant<RgbImage, XwdError> ReadXwd(std::string_view bytes);

}  // namespace twofold::testing
