// A program with the shipped pictures and first settings loaded, for drawing tests,
// and the helpers that compare and keep what it drew.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/program.h"
#include "menus/settings_file.h"
#include "screen/page_rgb.h"
#include "tests/support/screenshots.h"
#include "tests/support/shipped_files.h"
#include "tests/support/start_up.h"
#include "tools/png/png_file.h"

namespace twofold::testing {

struct CardTable {
  CardTable() { StartLikeTheGame(*program, host); }
  Machine& machine() { return program->machine; }
  RgbImage Screenshot() const {
    return {kPageWidth, kPageHeight, PageToRgb(program->machine.page(), program->machine.dac())};
  }

  TestHost host;
  std::unique_ptr<Program> program = std::make_unique<Program>(host);
};

}  // namespace twofold::testing
