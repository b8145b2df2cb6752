// The engine itself asked what a move does: a program in graphics mode with its
// pictures, its table set to a position, the source chosen as a first click does, and
// one target click fed in through the input wait.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/program.h"
#include "host/files/memory_files.h"
#include "host/headless/headless_host.h"

namespace twofold::testing {

class EngineMoves {
 public:
  // With the play directory's files (the pictures) in memory.
  explicit EngineMoves(const FileMap& files);
  ~EngineMoves();

  // The table after selecting the card in sourceSlot and clicking at (x, y); nothing
  // when the game refused or dropped the move. won tells whether the move won.
  std::optional<TableState> Move(const TableState& table, int sourceSlot, int x, int y, bool& won);
  // The table after a click on the deal button; nothing when the game refused it.
  std::optional<TableState> Deal(const TableState& table);

  // The same two clicks, with what the game shows at their end: the table after them,
  // the message line, and for a winning move the game it saved before the finish.
  struct Outcome {
    TableState table;
    std::string message;  // the 38 cells from column 24 of row 29
    bool won = false;
    std::string savedBeforeFinish;
  };
  Outcome Play(const TableState& table, int sourceSlot, int x, int y);
  Outcome PlayDeal(const TableState& table);

 private:
  class ClickInput;
  std::unique_ptr<ClickInput> input_;
  std::unique_ptr<HeadlessHost> host_;
  std::unique_ptr<Program> program_;
};

}  // namespace twofold::testing
