/*
 * Tells a winning line in words by playing it through a LineWalk, because the wording of a move
 * depends on the table the earlier moves left.
 */
#include "tools/solve/line_words.h"

#include "tools/solve/line_walk.h"

namespace twofold::solve {

std::string NumberedMoves(const solver::Position& start, const std::vector<solver::Move>& line,
                          CardWords style) {
  LineWalk walk(start);
  std::string text;
  for (size_t i = 0; i < line.size(); ++i) {
    text += std::to_string(i + 1) + ". " + MoveInWords(walk.Play(line[i]), style) + "\n";
  }
  return text;
}

std::string FirstMove(const solver::Position& start, const std::vector<solver::Move>& line,
                      CardWords style) {
  // An empty line has no front() to read.
  if (line.empty()) return "Next: nothing: the game is won\n";
  LineWalk walk(start);
  return "Next: " + MoveInWords(walk.Play(line.front()), style) + "\n";
}

}  // namespace twofold::solve
