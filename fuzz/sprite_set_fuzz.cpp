// The picture loader: one of the 53 pictures replaced by the input, the set loaded,
// then every card drawn plain and highlighted, a covered strip saved and restored, the
// deal button drawn, and each picture put on the page, as the drawing code uses them.
#include "fuzz/fuzz_run.h"
#include "render/card_drawing.h"
#include "render/deal_button.h"
#include "screen/sprite_set.h"

namespace twofold {
namespace {

void DrawWithTheSet(Program& program) {
  Machine& machine = program.machine;
  for (int card = 1; card <= 52; ++card) {
    const int slot = (card - 1) % 120 + 1;
    DrawCard(program.machine, program.sprites, slot, card, card % 2 == 0);
  }
  HighlightCoveredCard(program.machine, program.sprites, 1);
  RestoreCoveredCard(program.machine, program.sprites, 1);
  DrawDealButton(program.machine, program.sprites);
  for (int index = 0; index < kSpriteCount; ++index) {
    machine.PutSprite(0, 0, program.sprites.Image(static_cast<SpriteId>(index)),
                      SpriteAction::Copy);
  }
}

}  // namespace
}  // namespace twofold

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace twofold;
  FuzzBytes bytes(data, size);
  const int replaced = bytes.TakeByte() % kSpriteCount;
  FuzzRun run;
  run.files()[std::string(kSpriteFiles[replaced].name)] = bytes.Rest();
  run.Run([](Program& program) {
    program.machine.SetGraphicsMode();
    LoadSpriteSet(program.machine, program.sprites);
    DrawWithTheSet(program);
  });
  return 0;
}
