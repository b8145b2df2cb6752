/*
 * Prints the table's answers at one fixed place on the text screen, so a new text overwrites the
 * last. ShowRuleMessage goes through ShowMessage, which beeps through SoundBeep.
 */
#include "engine/message_line.h"

#include "engine/program.h"

namespace twofold {

namespace {

constexpr std::string_view kBlankMessage = "                                     ";
// The blanks erase only what they cover, so a longer message would leave its end showing.
static_assert(kBlankMessage.size() == 37);

}  // namespace

void SoundBeep(Program& program) {
  if (program.settings.soundOn == 1) program.machine.Beep();
}

void ShowMessage(Program& program, std::string_view text, int attribute, MessageBeep beep) {
  Machine& machine = program.machine;
  if (beep == MessageBeep::Yes) SoundBeep(program);
  machine.LocateText(kMessageRow, kMessageColumn);
  machine.SetTextColour(attribute);
  machine.PrintText(text);
}

void ShowRuleMessage(Program& program, std::string_view text, MessageBeep beep) {
  ShowMessage(program, text, kRuleMessageAttribute, beep);
}

// Leaves the text colour as it was.
void ClearMessageLine(Program& program) {
  program.machine.LocateText(kMessageRow, kMessageColumn);
  program.machine.PrintText(kBlankMessage);
}

}  // namespace twofold
