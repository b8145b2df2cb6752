// A log of moments an outside observer wants to know about: each frame the program
// presents, the first of them that shows a picture (more than one colour), each repaint
// the host makes by itself (after a resize or an expose), each time the program
// settles in its input wait, and each time it goes idle with everything it drew on the
// screen (it waits for the next event). Written only when the environment
// names a file in TWOFOLD_TRACE_FILE (end-to-end tests and the start-up benchmark read
// it); otherwise it costs nothing.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>

namespace twofold {

class SdlTrace {
 public:
  SdlTrace();
  bool enabled() const { return file_ != nullptr; }
  void NoteFrame() { Note(Moment::Frame); }
  void NotePicture() { Note(Moment::Picture); }
  void NoteRepaint() { Note(Moment::Repaint); }
  void NoteInputWait() { Note(Moment::InputWait); }
  void NoteIdle() { Note(Moment::Idle); }

 private:
  enum class Moment : uint8_t { Frame, Repaint, InputWait, Picture, Idle };
  // Appends "<moment> <count> <wall-clock microseconds>" and flushes.
  void Note(Moment moment);

  struct Closer {
    void operator()(std::FILE* file) const {
      if (file) std::fclose(file);
    }
  };
  std::unique_ptr<std::FILE, Closer> file_;
  std::array<int64_t, 5> counts_{};
};

}  // namespace twofold
