/*
 * Supplies solver tests with game files, starting positions, positions sampled from random play,
 * and the output of shell commands. A named deal is laid out from the cached files and converted
 * to a solver position, which can then seed a random game. Failures while building a deal are
 * reported to the running test.
 */
#include "tests/solver/solver_test_support.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <variant>

#include "solver/move_generator.h"
#include "solver/search_state.h"
#include "tools/solve/named_deal.h"

namespace twofold::testing {

const FileMap& PlayFiles() {
  // Read on the first call only; later calls share the same map.
  static const FileMap files = ReadDirectoryFiles(TWOFOLD_DATA_DIR);
  return files;
}

solver::Position NamedDeal(int64_t startMicroseconds) {
  auto table = solve::LayOutNamedDeal(solve::Opening::NewDeal, startMicroseconds, PlayFiles());
  if (const auto* error = std::get_if<std::string>(&table)) {
    ADD_FAILURE() << *error;
    // ADD_FAILURE does not stop the test, so the caller goes on with a default position.
    return {};
  }
  auto position = solver::PositionFromTable(std::get<TableState>(table));
  if (const auto* error = std::get_if<solver::PositionError>(&position)) {
    ADD_FAILURE() << error->message;
    return {};
  }
  return std::get<solver::Position>(position);
}

std::vector<solver::Position> PositionsAlongARandomGame(const solver::Position& start,
                                                        std::mt19937& random, int count) {
  std::vector<solver::Position> positions{start};
  solver::SearchState state(start);
  // The start counts as one position, so a count of 8 needs seven samples and 42 steps. Fewer come
  // back if the moves run out first.
  for (int step = 1; static_cast<int>(positions.size()) < count && step < 400; ++step) {
    std::vector<solver::Move> moves;
    GenerateMoves(state, moves);
    // Few deals at a time, so that the game lasts.
    std::erase_if(moves, [](const solver::Move& move) { return move.deals > 2; });
    if (moves.empty()) break;
    state.Apply(moves[random() % moves.size()]);
    if (step % 6 == 0) positions.push_back(state.ToPosition());
  }
  return positions;
}

CommandResult RunCommand(const std::string& commandLine) {
  CommandResult result;
  FILE* pipe = ::popen((commandLine + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return result;
  std::array<char, 4096> buffer{};
  size_t read = 0;
  while ((read = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
    result.output.append(buffer.data(), read);
  }
  const int status = ::pclose(pipe);
  // A command ended by a signal has no exit code and gives -1.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

}  // namespace twofold::testing
