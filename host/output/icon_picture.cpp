#include "host/output/icon_picture.h"

#include <cstdlib>

namespace twofold {

namespace {

constexpr uint32_t kClear = 0x00000000;
constexpr uint32_t kOutline = 0xFF101010;
constexpr uint32_t kFace = 0xFFFFFFFF;
constexpr uint32_t kBack = 0xFF2040A8;
constexpr uint32_t kPip = 0xFFD01818;

bool InCard(int x, int y, int left, int top, int width, int height) {
  if (x < left || y < top || x >= left + width || y >= top + height) return false;
  // Corners cut by one pixel, for a rounded look at this size.
  const bool edgeX = x == left || x == left + width - 1;
  const bool edgeY = y == top || y == top + height - 1;
  return !(edgeX && edgeY);
}

bool OnCardEdge(int x, int y, int left, int top, int width, int height) {
  return InCard(x, y, left, top, width, height) &&
         !InCard(x, y, left + 1, top + 1, width - 2, height - 2);
}

}  // namespace

uint32_t IconPixelArgb(int x, int y) {
  // The front card, lower right, with a diamond in its middle.
  constexpr int kFrontLeft = 10, kFrontTop = 7, kCardWidth = 20, kCardHeight = 24;
  if (InCard(x, y, kFrontLeft, kFrontTop, kCardWidth, kCardHeight)) {
    if (OnCardEdge(x, y, kFrontLeft, kFrontTop, kCardWidth, kCardHeight)) return kOutline;
    const int dx = std::abs(x - (kFrontLeft + kCardWidth / 2));
    const int dy = std::abs(y - (kFrontTop + kCardHeight / 2));
    return 3 * dx + 2 * dy <= 18 ? kPip : kFace;
  }
  // The card behind, upper left, showing its back.
  constexpr int kBackLeft = 2, kBackTop = 1;
  if (InCard(x, y, kBackLeft, kBackTop, kCardWidth, kCardHeight)) {
    return OnCardEdge(x, y, kBackLeft, kBackTop, kCardWidth, kCardHeight) ? kOutline : kBack;
  }
  return kClear;
}

}  // namespace twofold
