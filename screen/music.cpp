#include "screen/music.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <optional>
#include <string>

namespace twofold {

namespace {

// Octave 6, C to B; lower octaves halve.
constexpr std::array<int, 12> kTopOctaveHz = {4186, 4435, 4699, 4978, 5274, 5588,
                                              5920, 6272, 6645, 7040, 7459, 7902};
constexpr int kTopOctave = 6;
constexpr int kMaxNoteNumber = 84;
constexpr int kMaxNoteLength = 64;
constexpr int64_t kWholeNoteMicrosecondsPerMinuteTempo = 240LL * 1000000;
constexpr int kEighthsSounding = 7;

// A time on the timeline of one string, in microseconds, as an exact fraction.
struct TimelinePoint {
  int64_t numerator = 0;
  int64_t denominator = 1;
};

// Denominators stay tiny for the strings the program plays; an odd mix of lengths
// that would grow them past this moves the origin to the nearest microsecond instead.
constexpr int64_t kMaxDenominator = int64_t{1} << 32;

void Advance(TimelinePoint& point, int64_t numerator, int64_t denominator) {
  const int64_t common = std::lcm(point.denominator, denominator);
  if (common > kMaxDenominator) {
    point.numerator = (2 * point.numerator + point.denominator) / (2 * point.denominator);
    point.denominator = 1;
    Advance(point, numerator, denominator);
    return;
  }
  point.numerator =
      point.numerator * (common / point.denominator) + numerator * (common / denominator);
  point.denominator = common;
  const int64_t divisor = std::gcd(point.numerator, point.denominator);
  point.numerator /= divisor;
  point.denominator /= divisor;
}

int64_t RoundedMicroseconds(const TimelinePoint& point) {
  return (2 * point.numerator + point.denominator) / (2 * point.denominator);
}

class ToneWriter {
 public:
  explicit ToneWriter(std::vector<Tone>& tones) : tones_(tones) {}

  // One note of length 1/n at the tempo; frequency 0 rests for the whole length.
  void Note(int frequencyHz, int tempo, int noteLength) {
    // An eighth of the note is 30e6 / (tempo * n) microseconds.
    const int64_t eighthNumerator = kWholeNoteMicrosecondsPerMinuteTempo / 8;
    const int64_t eighthDenominator = int64_t{tempo} * noteLength;
    if (frequencyHz == 0) {
      Advance(end_, 8 * eighthNumerator, eighthDenominator);
      Emit(0);
      return;
    }
    Advance(end_, kEighthsSounding * eighthNumerator, eighthDenominator);
    Emit(frequencyHz);
    Advance(end_, (8 - kEighthsSounding) * eighthNumerator, eighthDenominator);
    Emit(0);
  }

 private:
  void Emit(int frequencyHz) {
    const int64_t endMicroseconds = RoundedMicroseconds(end_);
    tones_.push_back({frequencyHz, endMicroseconds - emittedMicroseconds_});
    emittedMicroseconds_ = endMicroseconds;
  }

  std::vector<Tone>& tones_;
  TimelinePoint end_;
  int64_t emittedMicroseconds_ = 0;
};

// The string without its blanks, letters in upper case.
std::string Normalised(std::string_view music) {
  std::string text;
  text.reserve(music.size());
  for (char c : music) {
    if (c == ' ' || c == '\t') continue;
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    text.push_back(c);
  }
  return text;
}

// The decimal number at position, if there is one; large values saturate.
std::optional<int> ReadNumber(const std::string& text, size_t& position) {
  if (position >= text.size() || text[position] < '0' || text[position] > '9') return {};
  int value = 0;
  while (position < text.size() && text[position] >= '0' && text[position] <= '9') {
    value = std::min(value * 10 + (text[position] - '0'), 1000000);
    ++position;
  }
  return value;
}

std::optional<int> ReadNumberIn(const std::string& text, size_t& position, int low, int high) {
  const std::optional<int> value = ReadNumber(text, position);
  if (!value || *value < low || *value > high) return {};
  return value;
}

int NoteOfLetter(char letter) {
  constexpr std::array<int, 7> kFromA = {9, 11, 0, 2, 4, 5, 7};
  return kFromA[static_cast<size_t>(letter - 'A')];
}

}  // namespace

int NoteFrequencyHz(int octave, int note) {
  const int divisor = 1 << (kTopOctave - octave);
  return (2 * kTopOctaveHz[static_cast<size_t>(note)] + divisor) / (2 * divisor);
}

ParsedMusic ParseMusic(MusicState& state, std::string_view music) {
  ParsedMusic parsed;
  ToneWriter writer(parsed.tones);
  const std::string text = Normalised(music);
  size_t position = 0;
  while (position < text.size()) {
    const char command = text[position++];
    std::optional<int> number;
    if (command >= 'A' && command <= 'G') {
      writer.Note(NoteFrequencyHz(state.octave, NoteOfLetter(command)),
                  state.tempoQuarterNotesPerMinute, state.noteLength);
      continue;
    }
    if (command == 'O' && (number = ReadNumberIn(text, position, 0, kTopOctave))) {
      state.octave = *number;
    } else if (command == 'L' && (number = ReadNumberIn(text, position, 1, kMaxNoteLength))) {
      state.noteLength = *number;
    } else if (command == 'N' && (number = ReadNumberIn(text, position, 0, kMaxNoteNumber))) {
      const int frequencyHz =
          *number == 0 ? 0 : NoteFrequencyHz((*number - 1) / 12, (*number - 1) % 12);
      writer.Note(frequencyHz, state.tempoQuarterNotesPerMinute, state.noteLength);
    } else {
      parsed.illegal = true;
      break;
    }
  }
  return parsed;
}

}  // namespace twofold
