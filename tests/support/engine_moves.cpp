/*
 * Finds out what a move or a deal does by running the engine's own code on a given table. Move and
 * Deal copy the position into one program that is kept between calls, recompute the column
 * heights, arm the click input and run the step until it returns or throws ProgramEnd. Play and
 * PlayDeal clear the message line first, then read it back along with the resulting table.
 */
#include "tests/support/engine_moves.h"

#include "engine/card_move.h"
#include "engine/dealing.h"
#include "engine/game_file.h"
#include "engine/message_line.h"
#include "render/board_geometry.h"
#include "table/column_heights.h"
#include "tests/support/engine_harness.h"

namespace twofold::testing {

// One click at the first settled input wait; a second wait (the move was refused and
// the game waits for another target) or a long wait (the celebration) ends the program.
class EngineMoves::ClickInput final : public HeadlessInput {
 public:
  void Arm(int x, int y, int64_t now) {
    x_ = x;
    y_ = y;
    entries_ = 0;
    clicked_ = false;
    releasePending_ = false;
    armedAt_ = now;
  }
  void NoteInputWait(bool waiting) override {
    // Only the change from not waiting to waiting counts, so repeated notes within one wait remain
    // one entry.
    if (waiting && !waiting_) ++entries_;
    waiting_ = waiting;
  }
  void Poll(int64_t now, std::vector<HostEvent>& out) override {
    // The release goes out alone, on the poll after the press, and is handled before the quit test
    // so that the button is let go first.
    if (releasePending_) {
      out.push_back(HostEvent::ButtonChange(MouseButton::Left, false));
      releasePending_ = false;
      return;
    }
    if (waiting_ && entries_ == 1 && !clicked_) {
      out.push_back(HostEvent::PositionAt(x_, y_));
      out.push_back(HostEvent::ButtonChange(MouseButton::Left, true));
      clicked_ = true;
      releasePending_ = true;
      return;
    }
    // The time limit is measured from Arm and applies outside an input wait too, so a step that
    // never waits again still ends.
    if ((waiting_ && entries_ >= 2) || now - armedAt_ > kLongestMicroseconds) {
      out.push_back(HostEvent::QuitRequest());
    }
  }
  int64_t WakeAtMicroseconds(int64_t now) override { return now; }

 private:
  static constexpr int64_t kLongestMicroseconds = 120LL * 1000000;
  int x_ = 0;
  int y_ = 0;
  int entries_ = 0;
  bool waiting_ = false;
  bool clicked_ = false;
  bool releasePending_ = false;
  int64_t armedAt_ = 0;
};

namespace {

HeadlessSetup InMemory() {
  HeadlessSetup setup;
  setup.files = HeadlessFiles::InMemory;
  return setup;
}

}  // namespace

EngineMoves::EngineMoves(const FileMap& files)
    : input_(std::make_unique<ClickInput>()),
      host_(std::make_unique<HeadlessHost>(*input_, InMemory())),
      program_(std::make_unique<Program>(*host_)) {
  // The pictures have to be in the memory files before LoadSpriteSet reads them.
  host_->memoryFiles().files = files;
  program_->machine.SetGraphicsMode();
  LoadSpriteSet(program_->machine, program_->sprites);
}

// Defined here because unique_ptr can destroy a ClickInput only where that type is complete.
EngineMoves::~EngineMoves() = default;

std::optional<TableState> EngineMoves::Move(const TableState& table, int sourceSlot, int x, int y,
                                            bool& won) {
  TableState& state = program_->table;
  state = table;
  RecomputeColumnHeights(state);
  input_->Arm(x, y, host_->NowMicroseconds());
  BandPair band = PointerBand(SlotCell(sourceSlot));
  band.row = ClampToColumn(band, state.ColumnHeights);
  try {
    MoveFromClick(*program_, band);
  } catch (const ProgramEnd&) {
  }
  won = state.GameWon == 1;
  // An unchanged board and dealt pile mean that no move took place; won has been set by then, even
  // when nothing is returned.
  if (state.Board == table.Board && state.DealtPile == table.DealtPile) return {};
  return state;
}

std::optional<TableState> EngineMoves::Deal(const TableState& table) {
  TableState& state = program_->table;
  state = table;
  RecomputeColumnHeights(state);
  input_->Arm(0, 0, host_->NowMicroseconds());
  try {
    DealCard(*program_);
  } catch (const ProgramEnd&) {
  }
  // A deal that went through shows in a changed stock index.
  if (state.NextStockIndex == table.NextStockIndex) return {};
  return state;
}

EngineMoves::Outcome EngineMoves::Play(const TableState& table, int sourceSlot, int x, int y) {
  ClearMessageLine(*program_);
  // The memory files outlast a move, so a save from an earlier win is removed before it could pass
  // for this one's.
  host_->memoryFiles().files.erase(std::string(kSavedGameFile));
  bool won = false;
  const std::optional<TableState> after = Move(table, sourceSlot, x, y, won);
  // A refused move returns no table, so the program's own table is reported as the step left it.
  Outcome outcome{after.value_or(program_->table), MessageLineText(program_->machine), won, {}};
  if (won) outcome.savedBeforeFinish = host_->memoryFiles().files[std::string(kSavedGameFile)];
  return outcome;
}

EngineMoves::Outcome EngineMoves::PlayDeal(const TableState& table) {
  ClearMessageLine(*program_);
  const std::optional<TableState> after = Deal(table);
  return {after.value_or(program_->table), MessageLineText(program_->machine), false, {}};
}

}  // namespace twofold::testing
