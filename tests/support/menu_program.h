// A program on the test host for the input wait, the buttons and the menus: pointer
// and button events placed at moments of the virtual clock, and a record of what the
// machine told the host about its input wait and of the pointer at each present.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/program.h"
#include "menus/settings_file.h"
#include "screen/page_rgb.h"
#include "tests/support/program_rig.h"
#include "tests/support/screenshots.h"
#include "tests/support/shipped_files.h"
#include "tests/support/test_host.h"
#include "tools/png/png_file.h"

namespace twofold::testing {

class RecordingHost : public TestHost {
 public:
  std::vector<bool> inputWaitNotes;
  std::vector<bool> presentedPointers;  // whether each present showed the pointer
  // Pixels looked at in every present, and what each present showed there.
  std::vector<std::pair<int, int>> watchedPixels;
  std::vector<std::vector<uint8_t>> watchedAttributes;

  void NoteInputWait(bool waiting) override {
    TestHost::NoteInputWait(waiting);
    inputWaitNotes.push_back(waiting);
  }
  void Present(const Frame& frame) override {
    TestHost::Present(frame);
    presentedPointers.push_back(frame.pointerVisible);
    std::vector<uint8_t> seen;
    for (const auto& [x, y] : watchedPixels) {
      seen.push_back(frame.attributes[static_cast<size_t>(y) * kPageWidth + x]);
    }
    watchedAttributes.push_back(std::move(seen));
  }
};

inline constexpr int64_t kMillisecond = 1000;

// The middle pixel of a text cell.
inline int CellX(int column) {
  return (column - 1) * 8 + 4;
}
inline int CellY(int row) {
  return (row - 1) * 16 + 8;
}

struct MenuRig : ProgramRig<RecordingHost> {
  // The colours of the first settings file, for pictures meant for the eye. The
  // settings read with them are put back.
  void UseShippedColours() {
    const Settings kept = program->settings;
    host.files["zarn.dat"] = ReadShippedFile("zarn.dat");
    LoadSettings(*program);
    host.files.clear();
    program->settings = kept;
  }

  // Moves the pointer onto a cell and presses a button there at a moment.
  void PressAt(int64_t atMicroseconds, int row, int column,
               MouseButton button = MouseButton::Left) {
    host.MovePointer(CellX(column), CellY(row));
    host.Delay(atMicroseconds);
    Press(atMicroseconds, button);
  }
  void Press(int64_t atMicroseconds, MouseButton button = MouseButton::Left) {
    host.Button(button, true);
    host.Delay(atMicroseconds);
  }
  void Release(int64_t atMicroseconds, MouseButton button = MouseButton::Left) {
    host.Button(button, false);
    host.Delay(atMicroseconds);
  }
  // A press and its release 30 ms later.
  void ClickAt(int64_t atMicroseconds, int row, int column,
               MouseButton button = MouseButton::Left) {
    PressAt(atMicroseconds, row, column, button);
    Release(atMicroseconds + 30 * kMillisecond, button);
  }
  // Ends the program at a moment, so that a wait that should not return is seen.
  void QuitAt(int64_t atMicroseconds) {
    host.Quit();
    host.Delay(atMicroseconds);
  }
};

}  // namespace twofold::testing
