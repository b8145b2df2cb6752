// The speaker: music strings and the warning beep, both played to the end before the
// program goes on.
#include "screen/machine.h"

namespace twofold {

namespace {

constexpr Tone kBeepTone{800, 120000};
// Silence after the tone, so that two beeps in a row are heard as two.
constexpr Tone kBeepGap{0, 40000};

}  // namespace

void Machine::PlayTones(std::span<const Tone> tones) {
  // What was drawn before the sound should be seen when it starts.
  const FrameKey frame = CurrentFrameKey();
  if (PresentDue(pacing_, frame) &&
      host_.NowMicroseconds() >=
          EarliestPresentMicroseconds(pacing_, host_.RefreshIntervalMicroseconds())) {
    Present(frame);
  }
  for (const Tone& tone : tones) host_.QueueTone(tone.frequencyHz, tone.durationMicroseconds);
  SleepUntil(host_.SpeakerIdleAtMicroseconds());
  NoteActivity(pacing_);
}

void Machine::PlayMusic(std::string_view music) {
  const ParsedMusic parsed = ParseMusic(music_, music);
  PlayTones(parsed.tones);
  if (parsed.illegal) FatalError("Illegal function call");
}

void Machine::Beep() {
  const Tone beep[] = {kBeepTone, kBeepGap};
  PlayTones(beep);
}

}  // namespace twofold
