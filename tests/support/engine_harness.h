// A fresh program on the unit-test host with scripted clicks and keys, the shipped
// pictures and data files in its working directory, and helpers to read back what the
// table shows and wrote.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/new_deal.h"
#include "engine/program.h"
#include "host/headless/input_wait_gate.h"
#include "menus/settings_file.h"
#include "render/board_geometry.h"
#include "render/card_drawing.h"
#include "screen/sprite_set.h"
#include "table/column_heights.h"
#include "tests/support/deferred_script.h"
#include "tests/support/shipped_files.h"
#include "tests/support/start_up.h"
#include "tests/support/test_host.h"

namespace twofold::testing {

// The replay tool's own driver plays the test's script: clicks land only while the
// program sits in its input wait, one click per entry into it; keys go into the
// keyboard buffer at the poll they come up. When the script has run out, the window
// is closed at the next input wait, which ends the program; so does a click that waits
// more than 600 virtual seconds.
class ScriptedHost : public DeferredScriptHost {
 public:
  std::vector<ScriptCommand> script;  // until the run starts
  int clicksDelivered() const { return static_cast<int>(pressTimes.size()); }
  // Called at each entry into the input wait (after the press was read, before the
  // next click is due): tests use it to look at the state between turns.
  std::function<void()> onInputWait;

  void NoteInputWait(bool waiting) override {
    if (entries_.Note(waiting) && onInputWait) onInputWait();
    TestHost::NoteInputWait(waiting);
  }
  void StartScript() {
    StartDriver(std::move(script), snapshots_);
    script.clear();
  }

  // A click in the middle of a text cell.
  void ClickCell(int row, int column) { ClickPixel(8 * (column - 1) + 4, 16 * (row - 1) + 8); }
  // A click in the middle of the text cell of a slot's card.
  void ClickSlot(int slot) {
    const TextCell cell = SlotCell(slot);
    ClickCell(cell.row, cell.column + 1);
  }
  void ClickPixel(int x, int y) { script.push_back(ClickCommand(x, y)); }
  void Key(uint8_t character) { script.push_back(KeyCommand(character)); }
  // Holds back what follows until this much virtual time has passed.
  void Wait(double seconds) {
    script.push_back(WaitCommand(static_cast<int64_t>(seconds * 1000000)));
  }

 private:
  NoSnapshots snapshots_;
  InputWaitGate entries_;
};

// Settings with the shipped colours and the sound and helps as the test wants them.
inline std::string SettingsFile(int soundOn, int helpsOn) {
  return "0,28,12\r\n0,0,40\r\n63,52,0\r\n63,60,30\r\n8\r\n" + std::to_string(soundOn) + "\r\n" +
         std::to_string(helpsOn) + "\r\n";
}

// Menu and table controls, as the player clicks them.
inline void ClickNewGameInGameMenu(ScriptedHost& host) {
  host.ClickCell(17, 35);
}
inline void ClickContinueInGameMenu(ScriptedHost& host) {
  host.ClickCell(15, 35);
}
inline void ClickRestartInGameMenu(ScriptedHost& host) {
  host.ClickCell(13, 35);
}
inline void ClickOptions(ScriptedHost& host) {
  host.ClickCell(29, 75);
}
inline void ClickGoBack(ScriptedHost& host) {
  host.ClickCell(29, 5);
}
inline void ClickDealButton(ScriptedHost& host) {
  host.ClickCell(26, 76);
}
inline void ClickOptionsItem(ScriptedHost& host, int item) {
  host.ClickCell(7 + 2 * item, 35);
}

// A whole program run from the first step of start-up.
struct ProgramRun {
  explicit ProgramRun(int soundOn = 0, int helpsOn = 0) {
    LoadShippedFiles(host);
    host.files["zarn.dat"] = SettingsFile(soundOn, helpsOn);
    host.files["instr.dat"] = "\"(OFF)\"\r\n";
    // Ends the title animation.
    host.Key(' ');
  }
  int Run() {
    host.StartScript();
    return RunProgram(program);
  }

  ScriptedHost host;
  Program program{host};
};

// A program set up on the table without start-up: the screen, the pictures and the
// settings, and a Board the test lays out itself.
struct TableFixture {
  explicit TableFixture(int soundOn = 1, int helpsOn = 0) {
    StartLikeTheGame(program, host);  // the shipped colours
    program.settings.soundOn = soundOn;
    program.settings.helpsOn = helpsOn;
    program.table.NextStockIndex = 2;
    program.table.DealtTopIndex = 0;
  }
  // Lays cards into a column from row 1 down.
  void Column(int column, std::initializer_list<int> cards) {
    int slot = column;
    for (const int card : cards) {
      program.table.Board[slot] = card;
      slot += 10;
    }
  }
  void DrawBoard() {
    for (int slot = 1; slot <= kSlotCount; ++slot) {
      DrawCard(program.machine, program.sprites, slot, program.table.Board[slot], false);
    }
  }
  // Runs a step until it returns or the script ends the program.
  void RunStep(const std::function<void()>& step) {
    RecomputeColumnHeights(program.table);
    host.StartScript();
    try {
      step();
    } catch (const ProgramEnd&) {
    }
  }
  int Beeps() const {
    int beeps = 0;
    for (const RecordedTone& tone : host.tones) {
      if (tone.frequencyHz == 800 && tone.durationMicroseconds == 120000) ++beeps;
    }
    return beeps;
  }

  ScriptedHost host;
  Program program{host};
};

// The unshuffled deck as the game lays it out.
inline TableState OrderedLayout() {
  TableFixture table;
  OrderedDeck(table.program.table);
  LayOutDeal(table.program);
  return table.program.table;
}

// Text row (1-30) of the screen as the player reads it.
inline std::string TextRow(const Machine& machine, int row) {
  std::istringstream grid(machine.TextGridSnapshot());
  std::string line;
  for (int i = 1; i <= row; ++i) std::getline(grid, line);
  return line;
}

// What the message line shows: the 38 cells from column 24.
inline std::string MessageLineText(const Machine& machine) {
  return TextRow(machine, 29).substr(23, 38);
}

// A game file as its format lays it out, built independently of the program's writer.
inline std::string GameFileBytes(const TableState& state) {
  std::string bytes;
  auto line = [&bytes](int index, int value) {
    bytes += std::to_string(index) + "," + std::to_string(value) + "\r\n";
  };
  for (int i = 1; i <= 129; ++i) line(i, state.Board[i]);
  for (int i = 1; i <= 64; ++i) line(i, state.StockPile[i]);
  for (int i = 1; i <= 64; ++i) line(i, state.DealtPile[i]);
  bytes += "\"pile count\"," + std::to_string(state.NextStockIndex) + "\r\n";
  bytes += "\"dealt count\"," + std::to_string(state.DealtTopIndex) + "\r\n";
  return bytes;
}

}  // namespace twofold::testing
