#include "solver/state_table.h"

#include <utility>

namespace twofold::solver {

namespace {

constexpr size_t kFirstCapacity = size_t{1} << 15;
// The table grows when this share of its slots is full.
constexpr size_t kLoadNumerator = 3;
constexpr size_t kLoadDenominator = 4;

__extension__ using Wide = unsigned __int128;

// Maps a hash onto 0 ... capacity - 1 by multiplication, for any capacity.
size_t Scale(uint64_t hash, size_t capacity) {
  return static_cast<size_t>((static_cast<Wide>(hash) * capacity) >> 64);
}

}  // namespace

StateTable::StateTable(MemoryGauge& gauge) : gauge_(gauge) {
  gauge_.Watch(block_);
}

size_t StateTable::SlotOf(uint64_t hash) const {
  return Scale(hash, capacity_);
}

void StateTable::Place(StateKey* table, size_t capacity, const StateKey& key) const {
  size_t slot = Scale(HashKey(key), capacity);
  while (!table[slot].empty()) slot = slot + 1 == capacity ? 0 : slot + 1;
  table[slot] = key;
}

// Doubles the table when the limit allows it, else grows it by a half or a quarter;
// the old table and the new one are both in memory while the keys move.
bool StateTable::Grow() {
  for (const size_t quarters : {8, 6, 5}) {
    const size_t capacity = capacity_ == 0 ? kFirstCapacity : capacity_ * quarters / 4;
    const size_t bytes = capacity * sizeof(StateKey);
    if (!gauge_.MayGrow(bytes)) continue;
    MappedBytes fresh;
    if (!fresh.Resize(bytes)) continue;
    fresh.Populate();
    auto* table = static_cast<StateKey*>(fresh.data());
    const StateKey* old = slots();
    for (size_t slot = 0; slot < capacity_; ++slot) {
      if (!old[slot].empty()) Place(table, capacity, old[slot]);
    }
    gauge_.MeasureWith(fresh);
    block_ = std::move(fresh);
    capacity_ = capacity;
    return true;
  }
  return false;
}

StateTable::Added StateTable::Add(const StateKey& key) {
  if (capacity_ > 0) {
    StateKey* table = slots();
    size_t slot = SlotOf(HashKey(key));
    while (!table[slot].empty()) {
      if (table[slot] == key) return Added::Seen;
      slot = slot + 1 == capacity_ ? 0 : slot + 1;
    }
  }
  if ((size_ + 1) * kLoadDenominator > capacity_ * kLoadNumerator && !Grow()) return Added::Full;
  Place(slots(), capacity_, key);
  ++size_;
  return Added::New;
}

}  // namespace twofold::solver
