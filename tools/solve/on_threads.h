// Work shared out over threads: each takes the next item until none is left or stop is
// set. Threads the system will not give, or memory it will not give a thread, are a
// failure with a line, not an abort.
#pragma once

#include <atomic>
#include <cstddef>
#include <exception>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace twofold::solve {

// Every core, or the number asked for.
inline int ThreadsToUse(int asked) {
  return asked > 0 ? asked : std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

// Runs work(i) for each i in [0, count); empty, or why the threads could not start.
template <typename Work>
std::string OnThreads(int threads, size_t count, const std::atomic<bool>& stop, Work work) {
  std::atomic<size_t> next{0};
  std::vector<std::thread> workers;
  std::mutex failureMutex;
  std::string failure;
  const auto fail = [&](const std::string& what) {
    next = count;
    const std::lock_guard lock(failureMutex);
    if (failure.empty()) failure = what;
  };
  try {
    for (int t = 0; t < threads; ++t) {
      workers.emplace_back([&] {
        try {
          for (size_t i = next++; i < count && !stop; i = next++) work(i);
        } catch (const std::exception& error) {
          fail(std::string("a worker thread stopped: ") + error.what());
        }
      });
    }
  } catch (const std::system_error& error) {
    fail("cannot start " + std::to_string(threads) + " threads: " + error.what());
  }
  for (std::thread& worker : workers) worker.join();
  return failure;
}

}  // namespace twofold::solve
