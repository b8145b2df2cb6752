/*
 * Writes a winning line as a replay script: a commented heading that tells how to run it, the
 * opening, the moves, and a closing wait. Each move is played on a LineWalk once, and the result
 * supplies both the comment in words and the clicks. Moves must therefore be taken in line order
 * from the position the line starts at.
 */
#include "tools/solve/line_script.h"

#include <sstream>

#include "tools/solve/line_walk.h"
#include "tools/solve/move_clicks.h"
#include "tools/solve/move_words.h"

namespace twofold::solve {

namespace {

// Each line of the heading starts with #, so the whole of it is comment to the script. The three
// openings differ in how the table is reached: a copied game file, the unshuffled deck, or a start
// time that fixes the deal.
std::string Heading(const ScriptHeading& heading, size_t moves) {
  std::ostringstream text;
  const std::string& data = heading.dataDirectory;
  const std::string& replay = heading.replayTool;
  if (heading.opening == Opening::ContinueSavedGame) {
    text << "# twofold-solve: a winning line of " << moves << " moves from " << heading.gameFile
         << ".\n# It expects a play directory laid out fresh from " << data
         << " with that file copied in as savegame.dat,\n# and continues the saved game from the "
            "game menu:\n#   "
         << replay << " --shot-end won.png SCRIPT\n";
  } else if (heading.opening == Opening::UnshuffledDeal) {
    text << "# twofold-solve: a winning line of " << moves << " moves for the unshuffled deck.\n"
         << "# It expects a play directory laid out fresh from " << data << ":\n#   " << replay
         << " --shot-end won.png SCRIPT\n";
  } else {
    text << "# twofold-solve: a winning line of " << moves << " moves for the deal at "
         << heading.startTime << ".\n# It expects a play directory laid out fresh from " << data
         << ":\n#   " << replay << " --start " << heading.startTime
         << " --shot-end won.png SCRIPT\n";
  }
  text << "# or watched in the game's own window, in a play directory of its own:\n#   "
       << heading.game << " --watch SCRIPT";
  // The unshuffled deck needs neither of these options.
  if (heading.opening == Opening::NewDeal) text << " --start " << heading.startTime;
  if (heading.opening == Opening::ContinueSavedGame) text << " --saved-game " << heading.gameFile;
  text << "\n";
  return text.str();
}

}  // namespace

std::string LineScript(const solver::Position& start, const std::vector<solver::Move>& line,
                       const ScriptHeading& heading) {
  LineWalk walk(start);
  std::string script = Heading(heading, line.size());
  script += OpeningScript(heading.opening);
  for (size_t i = 0; i < line.size(); ++i) {
    // Play changes the table, so a second call for the same move would describe the wrong cards.
    const WalkedMove move = walk.Play(line[i]);
    script += "# " + std::to_string(i + 1) + ". " + MoveInWords(move, CardWords::Plain) + "\n";
    script += MoveClicks(move);
  }
  script += "# the win: the automatic finish and the celebration\n";
  // Without this wait the script would end right after the last click.
  script += "wait " + std::to_string(kCelebrationSeconds) + "\n";
  return script;
}

}  // namespace twofold::solve
