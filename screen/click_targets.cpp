/*
 * Finds where an arrow key takes the pointer among the places offered for a click. StepPointer
 * looks the pointer up by exact pixel; when it stands on no place, NearestPlace alone answers and
 * the direction is not used. Otherwise Stepped tries the pointer's own lane first, then the lane
 * NeighbourLane finds. Nothing is kept between calls, so each step starts from the pixel alone.
 */
#include "screen/click_targets.h"

#include <cstdint>
#include <cstdlib>

namespace twofold {

namespace {

struct PlaceIndex {
  size_t lane = 0;
  size_t place = 0;
};

std::optional<PlaceIndex> PlaceAt(const ClickTargets& targets, PixelPoint pointer) {
  for (size_t lane = 0; lane < targets.lanes.size(); ++lane) {
    const std::vector<PixelPoint>& places = targets.lanes[lane].places;
    for (size_t place = 0; place < places.size(); ++place) {
      if (places[place] == pointer) return PlaceIndex{lane, place};
    }
  }
  return std::nullopt;
}

int64_t SquaredDistance(PixelPoint a, PixelPoint b) {
  const int64_t dx = a.x - b.x;
  const int64_t dy = a.y - b.y;
  return dx * dx + dy * dy;
}

// The next lane in the direction that has a place; none past the ends in reading
// order, while lanes side by side go round (left of the first lies the last).
std::optional<size_t> NeighbourLane(const ClickTargets& targets, size_t lane, bool forward) {
  const size_t count = targets.lanes.size();
  const bool round = targets.layout == LaneLayout::SideBySide;
  // At most count - 1 moves, so a round search past empty lanes ends before it comes back to the
  // lane it left.
  for (size_t tried = 1; tried < count; ++tried) {
    if (!round && (forward ? lane + 1 >= count : lane == 0)) break;
    // Adding count before taking 1 keeps the unsigned index from wrapping: from lane 0 of 4, (0 +
    // 4 - 1) % 4 is 3.
    lane = forward ? (lane + 1) % count : (lane + count - 1) % count;
    if (!targets.lanes[lane].places.empty()) return lane;
  }
  return std::nullopt;
}

// The lane must hold a place, or size() - 1 would wrap; NeighbourLane returns no empty lane. A
// home past the end falls back to the last place.
PixelPoint HomeOf(const TargetLane& lane) {
  return lane.places[lane.home < lane.places.size() ? lane.home : lane.places.size() - 1];
}

// Of the lane's places from its home on, the one whose height is nearest y.
PixelPoint AtHeight(const TargetLane& lane, int y) {
  const size_t first = lane.home < lane.places.size() ? lane.home : lane.places.size() - 1;
  PixelPoint best = lane.places[first];
  for (size_t i = first + 1; i < lane.places.size(); ++i) {
    const PixelPoint place = lane.places[i];
    // Only a strictly nearer place replaces the best: for y 100, one at 90 is kept over a later
    // one at 110.
    if (std::abs(place.y - y) < std::abs(best.y - y)) best = place;
  }
  return best;
}

PixelPoint Stepped(const ClickTargets& targets, PlaceIndex at, PointerStep step) {
  const std::vector<PixelPoint>& places = targets.lanes[at.lane].places;
  const bool forward = step == PointerStep::Down || step == PointerStep::Right;
  const bool upright = step == PointerStep::Up || step == PointerStep::Down;
  if (step == PointerStep::Up && at.place > 0) return places[at.place - 1];
  if (step == PointerStep::Down && at.place + 1 < places.size()) return places[at.place + 1];
  // Must come before the search for a neighbour, which would turn an up or down step at a lane's
  // end into a sideways one.
  if (targets.layout == LaneLayout::SideBySide && upright) return places[at.place];
  const std::optional<size_t> lane = NeighbourLane(targets, at.lane, forward);
  if (!lane) return places[at.place];
  const TargetLane& next = targets.lanes[*lane];
  if (step == PointerStep::Up) return next.places.back();
  if (step == PointerStep::Down) return next.places.front();
  if (targets.layout == LaneLayout::SideBySide) return AtHeight(next, places[at.place].y);
  return HomeOf(next);
}

}  // namespace

std::optional<PixelPoint> NearestPlace(const ClickTargets& targets, PixelPoint to) {
  std::optional<PixelPoint> nearest;
  int64_t best = 0;
  for (const TargetLane& lane : targets.lanes) {
    for (const PixelPoint place : lane.places) {
      const int64_t distance = SquaredDistance(place, to);
      // The first place is taken unconditionally, since best starts at 0 and no distance is below
      // that.
      if (!nearest || distance < best) {
        nearest = place;
        best = distance;
      }
    }
  }
  return nearest;
}

void AddLane(ClickTargets& targets, std::vector<PixelPoint> places, size_t home) {
  targets.lanes.push_back(TargetLane{std::move(places), home});
}

void AddPlace(ClickTargets& targets, PixelPoint place) {
  AddLane(targets, {place}, 0);
}

std::optional<PixelPoint> StepPointer(const ClickTargets& targets, PixelPoint pointer,
                                      PointerStep step) {
  const std::optional<PlaceIndex> at = PlaceAt(targets, pointer);
  if (!at) return NearestPlace(targets, pointer);
  return Stepped(targets, *at, step);
}

}  // namespace twofold
