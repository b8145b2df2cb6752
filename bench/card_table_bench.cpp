// Drawing the whole table: a card in every one of the 129 slots, as a full redraw of
// the table would at its fullest.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/bench_host.h"
#include "engine/program.h"
#include "menus/settings_file.h"
#include "render/board_geometry.h"
#include "render/card_drawing.h"
#include "screen/sprite_set.h"
#include "table/card_label.h"

namespace twofold::bench {
namespace {

constexpr int kSlots = 129;

struct Table {
  Table() {
    program = std::make_unique<Program>(host);
    program->machine.SetGraphicsMode();
    LoadSpriteSet(program->machine, program->sprites);
    LoadSettings(*program);
    // Every card code in turn, so that pips, tens and court pictures all appear.
    for (int slot = 1; slot <= kSlots; ++slot) program->table.Board[slot] = 1 + (slot * 7) % 52;
  }
  BenchHost host;
  std::unique_ptr<Program> program;
};

// The drawing itself: the card's base and its face, without the pause after each card.
void BM_DrawWholeTable(benchmark::State& state) {
  Table table;
  Program& program = *table.program;
  for (auto _ : state) {
    for (int slot = 1; slot <= kSlots; ++slot) {
      CardLabelState label;
      CardLabel(program.table.Board[slot], label);
      const PixelPoint origin = SlotOrigin(slot);
      program.machine.PutSprite(origin.x, origin.y, program.sprites.Image(SpriteId::Card),
                                SpriteAction::Copy);
      DrawCardFace(program.machine, program.sprites, label.RankLabel, label.SuitGlyph, origin);
    }
    benchmark::DoNotOptimize(program.machine.page().pixels.data());
  }
  state.counters["cards"] = kSlots;
}
BENCHMARK(BM_DrawWholeTable)->Unit(benchmark::kMicrosecond);

// DrawCard as the program calls it: the pause after each card costs only virtual time
// here, so what is left over the drawing is the machine's pumping and presenting.
void BM_DrawWholeTableWithPauses(benchmark::State& state) {
  Table table;
  Program& program = *table.program;
  const int64_t presentsBefore = table.host.presents();
  for (auto _ : state) {
    for (int slot = 1; slot <= kSlots; ++slot) {
      DrawCard(program.machine, program.sprites, slot, program.table.Board[slot], false);
    }
    benchmark::DoNotOptimize(program.machine.page().pixels.data());
  }
  state.counters["presents_per_table"] =
      benchmark::Counter(static_cast<double>(table.host.presents() - presentsBefore) /
                         static_cast<double>(state.iterations()));
}
BENCHMARK(BM_DrawWholeTableWithPauses)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace twofold::bench
