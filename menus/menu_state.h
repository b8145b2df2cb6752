// State shared by the buttons, the menus and the help viewer.
#pragma once

#include <string>

namespace twofold {

// Page mode: a page a click. Line-scroll mode: "down" and "up" move a line at a time
// while held, and only the held button shows.
enum class HelpScroll { Pages, Lines };

// Which of the five page buttons show: all, all but the backward pair at the top, all
// but the forward pair at the end; JustRedrawn after a held scroll was let go.
enum class PageButtonLayout { All, AtTop, AtEnd, JustRedrawn };

struct HelpViewerState {
  int NextRecord = 0;
  int PageFirstRecord = 0;
  HelpScroll ScrollMode = HelpScroll::Pages;
  PageButtonLayout ButtonLayout = PageButtonLayout::All;
  bool AtEnd = false;
};

struct MenuState {
  std::string ButtonLabel;       // the one label every text button is drawn or pressed from
  std::string InstructionsFlag;  // as "instr.dat" holds it: kInstructionsOn or kInstructionsOff
  HelpViewerState help;
};

}  // namespace twofold
