#include "engine/turn_loop.h"

#include <optional>
#include <string>
#include <string_view>

#include "engine/card_move.h"
#include "engine/deal_names.h"
#include "engine/dealing.h"
#include "engine/game_file.h"
#include "engine/hints.h"
#include "engine/message_line.h"
#include "engine/new_deal.h"
#include "engine/program.h"
#include "engine/table_targets.h"
#include "engine/undo.h"
#include "input/input_wait.h"
#include "menus/buttons.h"
#include "menus/exit_menu.h"
#include "menus/game_menu.h"
#include "render/card_drawing.h"
#include "render/deal_button.h"
#include "table/column_heights.h"
#include "table/rule_messages.h"
#include "table/undo_history.h"

namespace twofold {

namespace {

constexpr std::string_view kEscKey = "\x1b";

// A file that cannot be used is answered with a beep and a line, and a new shuffled
// deal instead; a damaged one is first kept under its copy's name, since the new deal
// writes over it.
bool LoadGame(Program& program) {
  const bool saved = program.table.GameStartMode == StartMode::Saved;
  const std::string_view name = saved ? kSavedGameFile : kStartGameFile;
  switch (ReadGameFile(program, name)) {
    case GameFileRead::Loaded:
      return true;
    case GameFileRead::Missing:
      ShowRuleMessage(program, saved ? kNoSavedGame : kNoDealToReplay);
      return false;
    case GameFileRead::Damaged:
      program.machine.CopyFile(name, saved ? kSavedGameCopy : kStartGameCopy);
      ShowRuleMessage(program, kDamagedGameFile);
      return false;
  }
  return false;
}

void TellGameLoaded(Program& program) {
  if (program.observer == nullptr) return;
  if (program.table.GameStartMode == StartMode::Saved) {
    program.observer->ContinuedGame(program.table);
  } else {
    program.observer->ReplayedDeal(program.table);
  }
}

// A shuffle from a seed nothing has drawn from yet is named by the time of day that
// seed was read at; any later one by the generator's state as it begins.
std::string NewDealName(const Program& program, DealKind kind) {
  if (kind == DealKind::Unshuffled) return "unshuffled";
  const std::optional<ClockReading> seed = program.machine.FreshSeed();
  return seed ? FreshSeedDealName(*seed) : SeedStateDealName(program.machine.RandomState());
}

void LayOutGame(Program& program) {
  TableState& table = program.table;
  bool substituted = false;
  if (table.GameStartMode == StartMode::Saved || table.GameStartMode == StartMode::Replay) {
    if (LoadGame(program)) {
      TellGameLoaded(program);
      return;
    }
    table.GameStartMode = StartMode::Shuffled;
    substituted = true;
  }
  const DealKind kind =
      table.GameStartMode == StartMode::Shuffled ? DealKind::Shuffled : DealKind::Unshuffled;
  const std::string dealName = program.observer ? NewDealName(program, kind) : std::string();
  if (kind == DealKind::Shuffled) {
    ShuffleDeck(program);
  } else {
    OrderedDeck(table);
  }
  LayOutDeal(program);
  if (program.observer) program.observer->NewDeal(table, kind, dealName);
  if (kind != DealKind::Shuffled) return;
  if (substituted) {
    // The player asked for another game than this: until this deal's first move,
    // "restart game" still replays the player's last deal.
    table.SubstituteExplained = 1;
    table.StartPositionUnwritten = 1;
    table.UnwrittenStartPosition = PositionOf(table);
  } else {
    WriteGameFile(program, kStartGameFile);
  }
}

// A new deal laid out instead of a game file becomes the deal to replay at its first
// move (a card moved or dealt): its start position is written then.
void WriteStartPositionOnFirstMove(Program& program) {
  TableState& table = program.table;
  if (table.StartPositionUnwritten == 0 || PositionOf(table) == table.UnwrittenStartPosition) {
    return;
  }
  WriteGameFile(program, kStartGameFile, table.UnwrittenStartPosition);
  table.StartPositionUnwritten = 0;
}

void UpdateActionFlags(TableState& table) {
  if (table.TurnAction == 0) table.LastAction = 0;
  if (table.TurnAction == 1) table.LastAction = 1;
  table.FullRedrawOnUndo = table.LastAction;
  table.TurnAction = -1;
}

void DrawTableButtons(Program& program) {
  TableState& table = program.table;
  if (table.ButtonsDrawn != 0 && table.UndoDepth != 1) return;
  DrawDealButton(program.machine, program.sprites);
  if (table.UndoDepth > 0) DrawButtonAt(program, kGoBackButton);
  DrawButtonAt(program, kOptionsButton);
  table.ButtonsDrawn = 1;
}

TurnEnd Dispatch(Program& program, BandPair band) {
  TableState& table = program.table;
  if (band == BandPair{15, 1} || band == BandPair{15, 2}) {
    table.ButtonsDrawn = 0;
    GoBack(program);
    return TurnEnd::NextPass;
  }
  if (band == BandPair{15, 12}) {
    table.ButtonsDrawn = 0;
    return RunOptionsMenu(program);
  }
  band.row = ClampToColumn(band, table.ColumnHeights);
  if (band == BandPair{5, 12}) {
    DealCard(program);
    return TurnEnd::NextPass;
  }
  return MoveFromClick(program, band);
}

void RedrawTable(Program& program) {
  program.machine.ClearScreen();
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    DrawCard(program.machine, program.sprites, slot, program.table.Board[slot], false);
  }
}

TurnEnd TurnPass(Program& program) {
  TableState& table = program.table;
  ShowCardsLeft(program);
  UpdateActionFlags(table);
  table.StackDepth = 0;
  RecomputeColumnHeights(table);
  WriteStartPositionOnFirstMove(program);
  WriteGameFile(program, kSavedGameFile);
  DrawTableButtons(program);
  // Why a new deal came instead of the game asked for stays readable until the first
  // click, hints or not.
  if (table.SubstituteExplained == 1) {
    table.SubstituteExplained = 0;
  } else {
    ShowHints(program);
  }
  program.machine.OfferClickTargets(TableTargets(table));
  const Click click = WaitForClick(program.machine, program.settings.mouseSensitivity);
  ClearMessageLine(program);
  return Dispatch(program, PointerBand({click.textRow, click.textColumn}));
}

}  // namespace

void StartGame(Program& program) {
  TableState& table = program.table;
  for (int slot = 1; slot <= kSlotCount; ++slot) table.Board[slot] = 0;
  table.ButtonsDrawn = 0;
  table.GameOver = 0;
  table.SubstituteExplained = 0;
  table.StartPositionUnwritten = 0;
  if (table.FirstGame == 1) table.GameStartMode = GameMenu(program);
  program.machine.ClearScreen();
  // A key pressed earlier, in a menu say, is still waiting here: Esc means the
  // unshuffled deck, anything else is dropped.
  if (program.machine.ReadKey() == kEscKey) table.GameStartMode = StartMode::Ordered;
  LayOutGame(program);
  for (int level = 1; level <= kUndoLevels; ++level) PushHistory(table);
  table.FirstGame = 0;
  table.TurnAction = 0;
  table.LastAction = 0;
}

void TurnLoop(Program& program) {
  while (TurnPass(program) == TurnEnd::NextPass) {
  }
}

void PlayGames(Program& program) {
  for (;;) {
    StartGame(program);
    TurnLoop(program);
  }
}

TurnEnd RunOptionsMenu(Program& program) {
  TableState& table = program.table;
  bool clearsScreen = true;
  for (;;) {
    // After a win the table's button was never pressed, and the game cannot go on.
    const OptionsForm form{clearsScreen, table.GameWon == 0, table.GameOver != 0};
    switch (OptionsMenu(program, form)) {
      case MenuOutcome::BackToTable:
        RedrawTable(program);
        return TurnEnd::NextPass;
      case MenuOutcome::NewGame:
        table.GameStartMode = table.GameOver != 0 ? StartMode::Shuffled : GameMenu(program);
        return TurnEnd::NewGame;
      case MenuOutcome::OpenExitMenu:
        // It comes back only for the options menu, on the screen it has cleared.
        ExitMenu(program);
        clearsScreen = false;
        break;
    }
  }
}

}  // namespace twofold
