// A pixel of the 640 x 480 page.
#pragma once

namespace twofold {

struct PixelPoint {
  int x = 0;
  int y = 0;
  friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

}  // namespace twofold
