// The places a click means something at, as the program offers them for one input
// wait, and how the keyboard layer steps from one to the next. The program derives
// them from its own geometry; this layer knows places only, never what a click there
// does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "screen/pixel_point.h"

namespace twofold {

// Places one below the other (a tableau column from its top card down), or a single
// button. A sideways step into the lane lands on its home place; between lanes that
// stand side by side, on the place from its home on nearest the pointer's height.
struct TargetLane {
  std::vector<PixelPoint> places;
  size_t home = 0;
};

// How the lanes lie: one after the other as a text is read (a menu's buttons, where
// every arrow goes on into the next lane), or side by side (the table's columns and
// piles, where up and down keep to a lane and left and right keep the height).
enum class LaneLayout : uint8_t { ReadingOrder, SideBySide };

// The lanes in reading order, or from left to right.
struct ClickTargets {
  std::vector<TargetLane> lanes;
  LaneLayout layout = LaneLayout::ReadingOrder;
};

void AddLane(ClickTargets& targets, std::vector<PixelPoint> places, size_t home);
// A lane of one place: a button.
void AddPlace(ClickTargets& targets, PixelPoint place);

// The place nearest to a pixel, the first of equals; nothing when no place is offered.
std::optional<PixelPoint> NearestPlace(const ClickTargets& targets, PixelPoint to);

enum class PointerStep : uint8_t { Up, Down, Left, Right };

// Where one step takes a pointer that stands on a place: up and down to the place
// before or after it, in reading order across the ends of its lane, side by side never
// (a step past a lane's end stays); left and right to the lane before or after, on its
// home in reading order, side by side on the place from its home on whose height is
// nearest the pointer's (the upper of two as near). A step past the first or last place
// stays. A pointer on no place goes to the nearest one. Nothing when no place is
// offered.
std::optional<PixelPoint> StepPointer(const ClickTargets& targets, PixelPoint pointer,
                                      PointerStep step);

}  // namespace twofold
