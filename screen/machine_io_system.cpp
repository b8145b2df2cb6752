// Keyboard, clock, random numbers and the end of the program.
#include "screen/machine.h"

namespace twofold {

std::string Machine::ReadKey() {
  PollInput(InputPollKind::Keyboard);
  return TakeKey(keyboard_);
}

ClockReading Machine::ReadClock() {
  PumpEvents();
  return ClockReadingAt(
      MicrosecondsSinceMidnight(host_.TimeOfDayAtZeroMicroseconds(), host_.NowMicroseconds()));
}

std::string Machine::ClockText() {
  return ClockTextOf(ReadClock());
}

float Machine::RandomFraction() {
  freshSeed_.reset();
  return NextRandomFraction(random_);
}

void Machine::SeedRandom() {
  const ClockReading reading = ReadClock();
  SeedRandomFrom(random_, reading);
  freshSeed_ = reading;
}

void Machine::EndProgram() {
  throw ProgramEnd{0};
}

void Machine::FatalError(std::string_view message, std::string_view subject) {
  std::string problem = "Twofold stopped: ";
  problem.append(message);
  if (!subject.empty()) {
    problem.append(" (");
    problem.append(subject);
    problem.append(")");
  }
  host_.ReportProblem(problem);
  PrintText(message, true);
  PrintText("Hit any key to return to system");
  // A key typed before the report must not dismiss it unseen.
  ClearKeys(keyboard_);
  reportingFatal_ = true;
  try {
    while (ReadKey().empty()) IdleUntilNextClockStep();
  } catch (const ProgramEnd&) {
    // The window closed during the report: still a failed run.
  }
  throw ProgramEnd{1};
}

}  // namespace twofold
