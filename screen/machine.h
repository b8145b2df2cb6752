// The machine the program runs on: the 640 x 480 page of 16 attributes with its DAC,
// the 80 x 30 text grid, sprites, the speaker's music language, the keyboard buffer,
// the stepped time-of-day clock, the random generator, record files and the mouse
// driver. Every operation of the screen layer is a member here; the program above
// never talks to the host directly.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "host/host.h"
#include "screen/click_targets.h"
#include "screen/dac.h"
#include "screen/dos_clock.h"
#include "screen/keyboard_buffer.h"
#include "screen/mouse_driver.h"
#include "screen/music.h"
#include "screen/pacing.h"
#include "screen/page.h"
#include "screen/random_generator.h"
#include "screen/record_file.h"
#include "screen/text_screen.h"

namespace twofold {

// Thrown to unwind the whole program to main: the exit menu, the middle button, a
// fatal error report, the window closed. Nothing else is ever thrown.
struct ProgramEnd {
  int status = 0;
};

enum class FilePurpose : uint8_t { ReadRecords, WriteRecords, FixedRecords };

struct PointerState {
  int x = 0;  // page pixels
  int y = 0;
  int buttons = 0;  // bit 0 left, bit 1 right, bit 2 middle
};

class Machine {
 public:
  explicit Machine(Host& host);
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  // Display and text.
  void SetGraphicsMode();
  void ClearScreen();
  void SetTextColour(int attribute);
  void LocateText(int row, int column);
  void PrintText(std::string_view text, bool newLine = false);
  void PrintNumber(int value, bool newLine = false);
  void PrintNumber(double real, bool newLine = false);  // a single-precision real
  int TextCursorRow() const;
  int TextCursorColumn() const;

  // Drawing; corners inclusive, in any order; clipped at the screen edge.
  void DrawLine(int x1, int y1, int x2, int y2, int attribute);
  void DrawBox(int x1, int y1, int x2, int y2, int attribute);
  void FillBox(int x1, int y1, int x2, int y2, int attribute);
  void FloodFill(int x, int y, int fillAttribute, int borderAttribute);
  void SetPixel(int x, int y);  // in the current text attribute
  void SetPixel(int x, int y, int attribute);
  int GetPixel(int x, int y) const;  // -1 off the screen
  void PutSprite(int x, int y, std::span<const uint8_t> image, SpriteAction action);
  void GetSprite(int x1, int y1, int x2, int y2, std::span<uint8_t> image);
  void SetDacColour(int registerIndex, int red, int green, int blue);

  // Sound, keyboard, clock, random numbers, end of the program.
  void PlayMusic(std::string_view music);
  void Beep();
  std::string ReadKey();
  float RandomFraction();
  void SeedRandom();
  // The reading the generator was seeded from, while it has given no number since:
  // the next numbers are those of any run seeded from that reading.
  std::optional<ClockReading> FreshSeed() const { return freshSeed_; }
  // The generator's 24-bit state, from which its next number is drawn: what names a
  // deal shuffled now, whatever was drawn before.
  uint32_t RandomState() const { return random_.state; }
  ClockReading ReadClock();
  std::string ClockText();
  [[noreturn]] void EndProgram();
  // "message", then "Hit any key to return to system", one key, then status 1. The
  // subject (a file name, say) goes to standard error for a player in a terminal.
  [[noreturn]] void FatalError(std::string_view message, std::string_view subject = {});

  // Record files; one open at a time, by plain name in the working directory.
  void OpenFile(std::string_view name, FilePurpose purpose);
  void CloseFile();
  void WriteRecord(std::span<const RecordField> fields);
  int ReadIntegerField();
  std::string ReadTextField();
  bool AtEndOfFile();
  void DeleteFile(std::string_view name);
  FixedRecord ReadFixedRecord(int recordNumber);  // 1-based, on a FixedRecords file
  bool FileExists(std::string_view name);
  // The whole file kept under another name as it is, replacing any file of that name
  // in one piece; a failed write is fatal, as for a record file. A file that cannot
  // be read leaves nothing to keep.
  void CopyFile(std::string_view name, std::string_view copyName);
  // A whole binary file (the pictures), at most maxBytes of it.
  FileBytes ReadBinaryFile(std::string_view name, size_t maxBytes);

  // Mouse driver functions 0, 1, 2, 3 and 15.
  void MouseReset();
  void ShowPointer();
  void HidePointer();
  // The buttons held now and any pressed since the last such reading, which it takes.
  PointerState ReadPointerState();
  // The buttons held now only: a press since the last reading above stays for the next.
  PointerState ReadHeldPointerState();
  void SetMouseRatio(int horizontalMickeys, int verticalMickeys);

  // Waiting. The time-of-day clock steps about 18.2 times a second; this sleeps (while
  // the host pumps events and presents) until its next step.
  void IdleUntilNextClockStep();
  // The input wait tells the machine when it sits settled, waiting for a click; the
  // places offered for a wait hold until it ends.
  void NoteInputWait(bool waiting);
  // The input wait has read the pointer and found nothing to act on: until an event
  // comes, its passes would read the same and draw nothing. The next clock-step wait
  // may then last until the next event (Host::WaitIdleForEvent), and ends at the
  // clock's next step after it, when the pass that would have seen the event ends.
  void NoteIdleUntilEvent();

  // Keyboard play (screen/keyboard_play.h), off unless switched on before the program
  // runs. The program offers the places of each wait whether it is on or not.
  void SetKeyboardPlay(bool on) { keyboardPlay_ = on; }
  bool keyboardPlay() const { return keyboardPlay_; }
  void OfferClickTargets(ClickTargets targets) { clickTargets_ = std::move(targets); }
  const ClickTargets& clickTargets() const { return clickTargets_; }

  // Inspection for tests, the replay tool and benchmarks.
  const Page& page() const { return page_; }
  const Dac& dac() const { return dac_; }
  const TextScreen& text() const { return text_; }
  const MouseDriver& mouse() const { return mouse_; }
  const KeyboardBuffer& keyboard() const { return keyboard_; }
  std::string TextGridSnapshot() const;  // 30 lines of 80 code page 437 bytes, each + '\n'
  Host& host() { return host_; }

 private:
  Host& host_;

  // Display and text (machine_display*.cpp).
  Page page_;
  Dac dac_;
  TextScreen text_;

  // Sound, keyboard, clock, random numbers, files, mouse and pacing (machine_io*.cpp).
  MusicState music_;
  KeyboardBuffer keyboard_;
  RandomGenerator random_;
  std::optional<ClockReading> freshSeed_;
  MouseDriver mouse_;
  RecordFile file_;
  Pacing pacing_;
  std::vector<HostEvent> events_;
  bool keyboardPlay_ = false;
  ClickTargets clickTargets_;
  bool reportingFatal_ = false;  // the fatal report waits for its key
  bool idleUntilEvent_ = false;  // the input wait has nothing to do until an event

  // Takes the host's events and applies them; a Quit ends the program.
  void PumpEvents();
  void ApplyEvent(const HostEvent& event);
  // True when keyboard play took the key.
  bool ApplyKeyboardPlay(KeyStroke key);
  FrameKey CurrentFrameKey() const;
  void Present(const FrameKey& frame);
  // Presents what changed, once the refresh interval allows.
  void PresentWhenAllowed();
  // Sleeps until the deadline, pumping events and presenting as refreshes allow.
  void SleepUntil(int64_t deadlineMicroseconds);
  void PollInput(InputPollKind kind);
  int64_t NextClockStepMicroseconds();
  // The clock step an idle wait ends at, at the latest, when no event comes: an hour
  // on, so that no wait spans a whole day of the clock.
  int64_t LatestIdleWakeMicroseconds();
  void PlayTones(std::span<const Tone> tones);
  // The fatal report of a failed write, naming the file at fault.
  void StopUnlessWritten(const WriteResult& written, std::string_view name);
};

}  // namespace twofold
