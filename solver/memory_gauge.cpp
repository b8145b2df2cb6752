#include "solver/memory_gauge.h"

#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <utility>

#if defined(__EMSCRIPTEN__)
#include <emscripten/heap.h>
#include <malloc.h>
#endif

namespace twofold::solver {

namespace {

// What the process needs beyond the bytes of the blocks themselves: room for the
// search's small vectors, and under AddressSanitizer its shadow memory and the
// allocations it holds back, which grow with what the program touches.
size_t Overhead(size_t bytes) {
  constexpr size_t kSmallAllocations = size_t{1} << 20;
#if defined(__SANITIZE_ADDRESS__)
  return kSmallAllocations + bytes / 4;
#else
  return kSmallAllocations + bytes / 64;
#endif
}

size_t PageBytes() {
  static const size_t page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
  return page;
}

// Where the kernel cannot move a mapping (WebAssembly's are emulated), a new one and a
// copy of what the old one held.
void* MoveToNewMapping(void* old, size_t oldBytes, size_t bytes) {
  void* moved = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (moved == MAP_FAILED) return moved;
  std::memcpy(moved, old, std::min(oldBytes, bytes));
  ::munmap(old, oldBytes);
  return moved;
}

}  // namespace

#if defined(__EMSCRIPTEN__)
// WebAssembly has no kernel to ask: every byte allocated is in memory, and its memory
// only grows.
size_t ProcessResidentBytes() {
  return static_cast<size_t>(mallinfo().uordblks);
}

size_t ProcessPeakResidentBytes() {
  return emscripten_get_heap_size();
}
#else
size_t ProcessResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  size_t totalPages = 0;
  size_t residentPages = 0;
  statm >> totalPages >> residentPages;
  return residentPages * PageBytes();
}

size_t ProcessPeakResidentBytes() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return static_cast<size_t>(usage.ru_maxrss) * 1024;
}
#endif

MappedBytes::~MappedBytes() {
  if (data_ != nullptr) ::munmap(data_, size_);
}

void MappedBytes::Swap(MappedBytes& other) noexcept {
  std::swap(data_, other.data_);
  std::swap(size_, other.size_);
}

bool MappedBytes::Resize(size_t bytes) {
  const size_t page = PageBytes();
  bytes = (bytes + page - 1) / page * page;
  if (bytes == size_) return true;
  void* moved = nullptr;
  if (data_ == nullptr) {
    moved = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  } else {
    moved = ::mremap(data_, size_, bytes, MREMAP_MAYMOVE);
    if (moved == MAP_FAILED) moved = MoveToNewMapping(data_, size_, bytes);
  }
  if (moved == MAP_FAILED) return false;
  data_ = moved;
  size_ = bytes;
  return true;
}

void MappedBytes::Populate() {
  if (data_ == nullptr) return;
#if defined(MADV_POPULATE_WRITE)
  // A kernel without it leaves the pages to be faulted in as they are touched.
  if (::madvise(data_, size_, MADV_POPULATE_WRITE) == 0) return;
#endif
  const size_t page = PageBytes();
  auto* bytes = static_cast<volatile unsigned char*>(data_);
  for (size_t offset = 0; offset < size_; offset += page) bytes[offset] = 0;
}

size_t MappedBytes::ResidentBytes() const {
  if (data_ == nullptr) return 0;
  const size_t page = PageBytes();
  std::vector<unsigned char> pages(size_ / page);
  if (::mincore(data_, size_, pages.data()) != 0) return size_;
  size_t resident = 0;
  for (const unsigned char flags : pages) {
    if ((flags & 1) != 0) resident += page;
  }
  return resident;
}

size_t MemoryGauge::Measure() {
  size_t bytes = 0;
  if (scope_ == Scope::Process) {
    bytes = ProcessResidentBytes();
  } else {
    for (const MappedBytes* block : blocks_) bytes += block->ResidentBytes();
  }
  peakBytes_ = std::max(peakBytes_, bytes);
  return bytes;
}

void MemoryGauge::MeasureWith(const MappedBytes& passing) {
  const size_t bytes = Measure();
  if (scope_ == Scope::OwnBlocks)
    peakBytes_ = std::max(peakBytes_, bytes + passing.ResidentBytes());
}

bool MemoryGauge::MayGrow(size_t bytes) {
  size_t untouched = 0;
  for (const MappedBytes* block : blocks_) untouched += block->size() - block->ResidentBytes();
  return Measure() + untouched + bytes + Overhead(untouched + bytes) <= limitBytes_;
}

size_t MemoryGauge::PeakBytes() {
  Measure();
  if (scope_ == Scope::Process) peakBytes_ = std::max(peakBytes_, ProcessPeakResidentBytes());
  return peakBytes_;
}

}  // namespace twofold::solver
