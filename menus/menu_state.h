// State shared by the buttons, the menus and the help viewer.
#pragma once

#include <string>

namespace twofold {

struct HelpViewerState {
  int NextRecord = 0;
  int PageFirstRecord = 0;
  int ScrollMode = 0;    // 0 page mode, 2 line-scroll mode
  int ButtonLayout = 0;  // 1 at the top, -1 at the end, 0 all five, 2 just redrawn
  bool AtEnd = false;
};

struct MenuState {
  std::string ButtonLabel;       // the one label every text button is drawn or pressed from
  std::string InstructionsFlag;  // "(ON) " or "(OFF)"
  HelpViewerState help;
};

}  // namespace twofold
