// The one line through which the table answers the player: text row 29 from column 24.
#pragma once

#include <string_view>

namespace twofold {

struct Program;

inline constexpr int kMessageRow = 29;
inline constexpr int kMessageColumn = 24;
inline constexpr int kRuleMessageAttribute = 12;

enum class MessageBeep : bool { No = false, Yes = true };

// Beeps first when asked and the sound is on; leaves the text colour at attribute.
void ShowMessage(Program& program, std::string_view text, int attribute, MessageBeep beep);
// A refusal of the rules: attribute 12, with a beep when the sound is on.
void ShowRuleMessage(Program& program, std::string_view text, MessageBeep beep = MessageBeep::Yes);
// 37 blanks over whatever the line showed.
void ClearMessageLine(Program& program);
// Beeps when the sound is on.
void SoundBeep(Program& program);

}  // namespace twofold
