// The music macro language subset the speaker plays: notes A-G, O octave, L length,
// N note number (N0 a rest). The state persists from one string to the next.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace twofold {

struct MusicState {
  int tempoQuarterNotesPerMinute = 120;
  int octave = 4;      // 0-6
  int noteLength = 4;  // 1/n of a whole note, 1-64
};

struct Tone {
  int frequencyHz = 0;  // 0 is silence
  int64_t durationMicroseconds = 0;
  friend bool operator==(const Tone&, const Tone&) = default;
};

struct ParsedMusic {
  std::vector<Tone> tones;  // every note before the first illegal command
  bool illegal = false;     // a number out of range, or a command outside the subset
};

// Note 0 (C) to 11 (B) of octave 0-6, rounded to whole hertz.
int NoteFrequencyHz(int octave, int note);

// Turns a music string into tones, each note a sounding part of 7/8 of its length and
// a silent rest. Boundaries are placed on an exact timeline and rounded to
// microseconds, so a long phrase never drifts from its tempo.
ParsedMusic ParseMusic(MusicState& state, std::string_view music);

}  // namespace twofold
