// An X server of the test's own (Xvfb) on a display number it picks itself, stopped by
// its process id when the test ends.
#pragma once

#include <memory>
#include <string>

#include "tests/e2e/child_process.h"

namespace twofold::testing {

class VirtualDisplay {
 public:
  // A screen of the given size at 24 bits a pixel. started() tells whether it came up;
  // problem() says why not.
  VirtualDisplay(int widthPixels, int heightPixels);

  bool started() const { return !name_.empty(); }
  const std::string& problem() const { return problem_; }
  const std::string& name() const { return name_; }  // for DISPLAY, for example ":3"

 private:
  std::unique_ptr<ChildProcess> server_;
  std::string name_;
  std::string problem_;
};

}  // namespace twofold::testing
