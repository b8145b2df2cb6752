/*
 * Starts the game in memory with a short script of keys and clicks and takes the table as it
 * stands when the run ends. LineScript opens its scripts with the same OpeningScript, so a change
 * to a click here changes those too.
 */
#include "tools/solve/named_deal.h"

#include "tools/solve/scripted_run.h"

namespace twofold::solve {

std::string OpeningScript(Opening opening) {
  std::string script =
      "key 32\n"
      "# a \"(ON) \" instructions flag opens the help viewer after the title; \"game\" leaves "
      "it\n"
      "# (with the flag off the game menu takes this click as a click on nothing)\n";
  if (opening == Opening::UnshuffledDeal) script += "key 27\n";
  script += "click 316 440\n";
  script += opening == Opening::ContinueSavedGame ? "click 276 232\n" : "click 276 264\n";
  script += "idle\n";
  return script;
}

std::variant<TableState, std::string> LayOutNamedDeal(Opening opening, int64_t startMicroseconds,
                                                      const FileMap& files) {
  ScriptedRun run = RunScript(OpeningScript(opening), startMicroseconds, files);
  if (!run.error.empty()) return "the game did not reach a new deal: " + run.error;
  // A new game has one card dealt already, so the next stock card is number 2. This catches a run
  // that ended without an error but not at a fresh table.
  if (run.table.NextStockIndex != 2 || run.table.DealtTopIndex != 1) {
    return std::string("the game did not reach a new deal");
  }
  return run.table;
}

}  // namespace twofold::solve
