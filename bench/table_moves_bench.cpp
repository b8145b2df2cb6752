// The table's moves as a search would ask for them: every legal move of a position, and
// one move checked and carried out, on positions from the first 40 moves of random
// games (engine/new_deal.h lays the deals out).
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "engine/new_deal.h"
#include "table/column_heights.h"
#include "table/table_moves.h"

namespace twofold::bench {
namespace {

std::vector<TablePosition> PositionsInPlay() {
  std::vector<TablePosition> positions;
  std::mt19937 random(7);
  LegalMoves moves;
  for (int game = 0; game < 16; ++game) {
    RandomGenerator generator;
    generator.state = random() & 0xFFFFFF;
    TablePosition table;
    static_cast<GamePosition&>(table) = ShuffledDeal(generator);
    RecomputeColumnHeights(table);
    for (int turn = 0; turn < 40; ++turn) {
      positions.push_back(table);
      GenerateLegalMoves(table, moves);
      if (moves.count == 0) break;
      ApplyMove(table, moves.moves[random() % static_cast<unsigned>(moves.count)]);
    }
  }
  return positions;
}

void BM_GenerateLegalMoves(benchmark::State& state) {
  const std::vector<TablePosition> positions = PositionsInPlay();
  LegalMoves moves;
  size_t i = 0;
  for (auto _ : state) {
    GenerateLegalMoves(positions[i], moves);
    benchmark::DoNotOptimize(moves.count);
    i = (i + 1) % positions.size();
  }
}
BENCHMARK(BM_GenerateLegalMoves);

// A legal move checked and carried out on a copy of the position.
void BM_CheckAndApplyMove(benchmark::State& state) {
  const std::vector<TablePosition> positions = PositionsInPlay();
  std::vector<std::pair<size_t, TableMove>> plays;
  LegalMoves moves;
  for (size_t p = 0; p < positions.size(); ++p) {
    GenerateLegalMoves(positions[p], moves);
    for (int m = 0; m < moves.count; ++m) plays.emplace_back(p, moves.moves[m]);
  }
  size_t i = 0;
  for (auto _ : state) {
    TablePosition table = positions[plays[i].first];
    benchmark::DoNotOptimize(ApplyMove(table, plays[i].second));
    benchmark::DoNotOptimize(table.Board);
    i = (i + 1) % plays.size();
  }
}
BENCHMARK(BM_CheckAndApplyMove);

}  // namespace
}  // namespace twofold::bench
