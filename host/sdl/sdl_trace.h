// A log of moments an outside observer wants to know about: each frame put on the
// screen and each time the program settles in its input wait. Written only when the
// environment names a file in TWOFOLD_TRACE_FILE (end-to-end tests and the start-up
// benchmark read it); otherwise it costs nothing.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>

namespace twofold {

class SdlTrace {
 public:
  SdlTrace();
  // Appends "<what> <count> <wall-clock microseconds>" and flushes.
  void Note(const char* what);
  void NoteFrame() { Note("frame"); }
  void NoteInputWait() { Note("input-wait"); }

 private:
  struct Closer {
    void operator()(std::FILE* file) const {
      if (file) std::fclose(file);
    }
  };
  std::unique_ptr<std::FILE, Closer> file_;
  int64_t frames_ = 0;
  int64_t inputWaits_ = 0;
};

}  // namespace twofold
