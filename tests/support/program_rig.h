// A program on a test host for the input wait, the buttons and the menus, set up as the
// table leaves it (graphics mode, sensitivity 20, sound and helps on), with what such
// tests read back: the text a player reads, the beeps, a kept screenshot.
#pragma once

#include <memory>
#include <string>

#include "engine/program.h"
#include "screen/page_rgb.h"
#include "tests/support/screenshots.h"
#include "tests/support/start_up.h"

namespace twofold::testing {

// Runs a step that must end the program; returns its exit status, or -1 when it
// returned.
template <typename Step>
int EndStatus(Step step) {
  try {
    step();
  } catch (const ProgramEnd& end) {
    return end.status;
  }
  return -1;
}

template <typename HostType>
struct ProgramRig {
  ProgramRig() {
    program->machine.SetGraphicsMode();
    program->settings.mouseSensitivity = 20;
    program->settings.soundOn = 1;
    program->settings.helpsOn = 1;
  }

  // The shipped pictures, loaded as at start-up; the host's files are left empty.
  void LoadPictures() { LoadShippedPictures(*program, host); }

  Machine& machine() { return program->machine; }
  const Machine& machine() const { return program->machine; }

  // The text a player reads on a row, from a column on.
  std::string TextAt(int row, int column, size_t length) const {
    const std::string grid = program->machine.TextGridSnapshot();
    return grid.substr(static_cast<size_t>(row - 1) * 81 + static_cast<size_t>(column - 1), length);
  }
  int Pixel(int x, int y) const { return program->machine.GetPixel(x, y); }
  Rgb6 Register(int index) const { return program->machine.dac().registers[index]; }
  // Beeps heard so far.
  int Beeps() const {
    int beeps = 0;
    for (const RecordedTone& tone : host.tones) beeps += tone.frequencyHz != 0;
    return beeps;
  }

  // Keeps the screen, or a part of it enlarged, in build/screenshots/ for the eye.
  bool KeepScreenshot(const std::string& name, int left = 0, int top = 0, int width = kPageWidth,
                      int height = kPageHeight, int scale = 1) const {
    return ::twofold::testing::KeepScreenshot(
        name, EnlargedPart(PageToRgb(machine().page(), machine().dac()), left, top, width, height,
                           scale));
  }

  HostType host;
  std::unique_ptr<Program> program = std::make_unique<Program>(host);
};

}  // namespace twofold::testing
