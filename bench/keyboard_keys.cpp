// Keys per move in keyboard play: a mouse script (by default the whole game of the
// unshuffled deck, tests/replays/engine_whole_game.script; or a winning line written
// by `twofold-solve --unshuffled --script FILE`) played with keys alone, each click the
// fewest arrows from where the pointer stands to the place nearest it, then Enter.
//   twofold_keyboard_keys [SCRIPT]
// Prints the keys of the whole script, per move (a move is what a "# 12. ..." comment
// heads, else a click), the most one move took, and the keys of each move of the first
// ten.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/program.h"
#include "tests/support/keyboard_script_writer.h"
#include "tests/support/shipped_files.h"
#include "tests/support/test_host.h"
#include "tools/replay/replay_script.h"
#include "tools/watch/paced_script.h"

namespace {

using namespace twofold;
using namespace twofold::testing;

class NoSnapshots final : public ReplaySnapshots {
 public:
  bool WriteShot(const std::string&) override { return true; }
  bool WriteText(const std::string&) override { return true; }
};

}  // namespace

int main(int argc, char** argv) {
  const std::string path =
      argc > 1 ? argv[1]
               : std::string(TWOFOLD_SOURCE_DIR) + "/tests/replays/engine_whole_game.script";
  std::ifstream file(path, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  auto parsed = ParseScript(text);
  if (const auto* error = std::get_if<ScriptError>(&parsed)) {
    std::fprintf(stderr, "%s:%d: %s\n", path.c_str(), error->lineNumber, error->message.c_str());
    return 2;
  }
  const std::vector<ScriptCommand> commands = std::get<std::vector<ScriptCommand>>(parsed);

  NoSnapshots snapshots;
  KeyboardScriptWriter writer(commands, snapshots);
  TestHost host{writer};
  LoadShippedFiles(host);
  auto program = std::make_unique<Program>(host);
  program->machine.SetKeyboardPlay(true);
  writer.Watch(program->machine);
  RunProgram(*program);
  if (!writer.problem().empty()) {
    std::fprintf(stderr, "%s: %s\n", path.c_str(), writer.problem().c_str());
    return 1;
  }

  // Each click's keys go to the move it belongs to; clicks before the first move (the
  // way to the table) to none.
  const std::vector<watch::WatchStep> steps = watch::WatchSteps(text, commands);
  std::vector<int> moveStartLines;
  for (const watch::WatchStep& step : steps) {
    if (step.startsMove) moveStartLines.push_back(commands[step.command].lineNumber);
  }
  std::vector<int> keysPerMove(moveStartLines.size(), 0);
  int keysToTheTable = 0;
  for (const auto& click : writer.plannedClicks()) {
    const auto after =
        std::upper_bound(moveStartLines.begin(), moveStartLines.end(), click.lineNumber);
    if (after == moveStartLines.begin()) {
      keysToTheTable += click.keys;
    } else {
      keysPerMove[static_cast<size_t>(after - moveStartLines.begin() - 1)] += click.keys;
    }
  }
  int total = 0;
  for (const int keys : keysPerMove) total += keys;
  const int most =
      keysPerMove.empty() ? 0 : *std::max_element(keysPerMove.begin(), keysPerMove.end());
  std::printf("%s\n", path.c_str());
  std::printf(
      "moves: %zu, keys: %d (%.2f a move, the most for one move %d), %d more to reach "
      "the table\n",
      keysPerMove.size(), total,
      keysPerMove.empty() ? 0.0 : static_cast<double>(total) / keysPerMove.size(), most,
      keysToTheTable);
  std::printf("the first moves:");
  for (size_t i = 0; i < keysPerMove.size() && i < 10; ++i) std::printf(" %d", keysPerMove[i]);
  std::printf("\n");
  if (std::getenv("TWOFOLD_KEYS_EACH") != nullptr) {
    for (const auto& click : writer.plannedClicks())
      std::printf("%d %d\n", click.lineNumber, click.keys);
  }
  return 0;
}
