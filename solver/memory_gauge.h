// Memory as the kernel counts it, and blocks taken straight from the kernel so that a
// search can ask how much of its own memory is resident.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace twofold::solver {

// Resident bytes of the whole process now, and at its peak so far.
size_t ProcessResidentBytes();
size_t ProcessPeakResidentBytes();

// Anonymous memory, zero when first touched; it grows in place where it can.
class MappedBytes {
 public:
  MappedBytes() = default;
  MappedBytes(const MappedBytes&) = delete;
  MappedBytes& operator=(const MappedBytes&) = delete;
  MappedBytes(MappedBytes&& other) noexcept { Swap(other); }
  MappedBytes& operator=(MappedBytes&& other) noexcept {
    Swap(other);
    return *this;
  }
  ~MappedBytes();

  // False when the kernel refuses; the old contents stay as they were.
  bool Resize(size_t bytes);
  // Makes every page resident and writable now. A page first read and then written
  // faults twice, and the second fault stops every thread of the process to flush its
  // mappings: a table looked up before it is written pays that on every page.
  void Populate();
  void* data() const { return data_; }
  size_t size() const { return size_; }
  // The bytes of this block that are in memory now.
  size_t ResidentBytes() const;

 private:
  void Swap(MappedBytes& other) noexcept;
  void* data_ = nullptr;
  size_t size_ = 0;
};

// What a search may use: a limit on resident bytes, measured over the whole process
// (one solve in a process) or over the search's own blocks (solves side by side in
// threads). Every block asks before it grows, so the limit is never passed.
class MemoryGauge {
 public:
  enum class Scope : uint8_t { Process, OwnBlocks };

  MemoryGauge(size_t limitBytes, Scope scope) : limitBytes_(limitBytes), scope_(scope) {}

  void Watch(const MappedBytes& block) { blocks_.push_back(&block); }
  // Measures, and tells whether growing by this many bytes stays within the limit even
  // once every block watched is touched to its end.
  bool MayGrow(size_t bytes);
  // Measures now and keeps the peak.
  size_t Measure();
  // Measures with a block that lives only for a moment (a table and its bigger copy).
  void MeasureWith(const MappedBytes& passing);
  size_t PeakBytes();

 private:
  size_t limitBytes_ = 0;
  Scope scope_ = Scope::Process;
  std::vector<const MappedBytes*> blocks_;
  size_t peakBytes_ = 0;
};

// A growable array of plain values in a watched block.
template <typename T>
class MappedVector {
 public:
  explicit MappedVector(MemoryGauge& gauge) : gauge_(gauge) { gauge.Watch(bytes_); }
  MappedVector(const MappedVector&) = delete;
  MappedVector& operator=(const MappedVector&) = delete;
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  T& operator[](size_t i) { return data()[i]; }
  const T& operator[](size_t i) const { return data()[i]; }
  T& back() { return data()[size_ - 1]; }
  void push_back(const T& value) { data()[size_++] = value; }
  void pop_back() { --size_; }
  void resize(size_t size) { size_ = size; }
  // Room for this many more values; false when the memory limit forbids it.
  bool Reserve(size_t more) {
    const size_t needed = (size_ + more) * sizeof(T);
    if (needed <= bytes_.size()) return true;
    const size_t grown = std::max(needed, std::max<size_t>(bytes_.size() * 2, 1 << 16));
    if (!gauge_.MayGrow(grown - bytes_.size())) return false;
    return bytes_.Resize(grown);
  }

 private:
  T* data() const { return static_cast<T*>(bytes_.data()); }
  MemoryGauge& gauge_;
  MappedBytes bytes_;
  size_t size_ = 0;
};

}  // namespace twofold::solver
