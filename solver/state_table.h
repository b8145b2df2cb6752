// The states the search has seen, by their canonical keys: an open-addressing table
// that grows within the memory limit and says so when it cannot.
#pragma once

#include <cstddef>
#include <cstdint>

#include "solver/memory_gauge.h"
#include "solver/state_key.h"

namespace twofold::solver {

class StateTable {
 public:
  explicit StateTable(MemoryGauge& gauge);
  StateTable(const StateTable&) = delete;
  StateTable& operator=(const StateTable&) = delete;

  enum class Added : uint8_t { New, Seen, Full };
  // Full: the key is new, but the table may not grow to hold it.
  Added Add(const StateKey& key);
  // Asks the memory for the key's first slot, so that an Add of it soon after does not
  // wait for it: a table far larger than the caches costs a wait on nearly every look.
  void Prefetch(const StateKey& key) const {
    if (capacity_ > 0) __builtin_prefetch(slots() + SlotOf(HashKey(key)));
  }
  size_t size() const { return size_; }

 private:
  StateKey* slots() const { return static_cast<StateKey*>(block_.data()); }
  size_t SlotOf(uint64_t hash) const;
  bool Grow();
  // Puts a key known to be absent into its first free slot.
  void Place(StateKey* slots, size_t capacity, const StateKey& key) const;

  MemoryGauge& gauge_;
  MappedBytes block_;
  size_t capacity_ = 0;
  size_t size_ = 0;
};

}  // namespace twofold::solver
