// The fuzz targets' bound on virtual time, as an input around the one that drives the
// headless host: a program that never ends is reported as a hang.
#pragma once

#include <cstdint>
#include <vector>

#include "host/headless/headless_host.h"

namespace twofold {

// What happens when virtual time passes the bound: a program that should have ended is
// a hang (abort, so the input is kept); a replay script that asks for hours of waiting
// is only ended, as a player would close the window.
enum class OnOverrun : uint8_t { Abort, Quit };

class BoundedInput final : public HeadlessInput {
 public:
  BoundedInput(HeadlessInput& input, int64_t longestRunMicroseconds, OnOverrun onOverrun);

  // Past the bound the program gets a Quit instead of the input's events.
  void Poll(int64_t nowMicroseconds, std::vector<HostEvent>& out) override;
  // No wait runs past the bound.
  int64_t WakeAtMicroseconds(int64_t nowMicroseconds) override;
  void NoteInputWait(bool waiting) override { input_.NoteInputWait(waiting); }

 private:
  // Past the bound: aborts, so that libFuzzer keeps the input, or says so.
  bool Overran(int64_t nowMicroseconds) const;

  HeadlessInput& input_;
  int64_t longestRunMicroseconds_ = 0;
  OnOverrun onOverrun_ = OnOverrun::Abort;
};

}  // namespace twofold
