// A seeded monkey for the headless host: whenever the program waits for a click it
// clicks, right-clicks or presses a key somewhere on the page, never the middle button
// and never an item of the exit menu that ends the program. Outside the input wait it
// ends the animations with a key once they have run a while. Each action is a turn;
// the table is checked before every one.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/program.h"
#include "host/headless/headless_host.h"
#include "render/board_geometry.h"

namespace twofold::testing {

class SoakMonkey final : public HeadlessInput {
 public:
  // Called at every turn; returns a fault to stop the soak with, or empty.
  using TurnCheck = std::function<std::string(Program&)>;

  SoakMonkey(uint64_t seed, int64_t turns, TurnCheck check)
      : random_(seed), turnsLeft_(turns), check_(std::move(check)) {}

  void Attach(Program& program) { program_ = &program; }

  int64_t turns() const { return turns_; }
  const std::string& fault() const { return fault_; }
  int64_t longestTurnMicroseconds() const { return longestTurn_; }

  // Virtual time allowed between two input waits: the longest animation is far shorter.
  static constexpr int64_t kLongestTurnMicroseconds = 300LL * 1000000;
  // How long an animation may run before the monkey presses a key to end it.
  static constexpr int64_t kAnimationPatienceMicroseconds = 20LL * 1000000;

  // A wait that took a click and goes on waiting (a right click, a click on nothing)
  // gets the next action after this long.
  static constexpr int64_t kRetryMicroseconds = 500000;

  void NoteInputWait(bool waiting) override {
    if (waiting && !waiting_) freshWait_ = true;
    waiting_ = waiting;
  }

  int64_t WakeAtMicroseconds(int64_t now) override {
    if (!pending_.empty() || quit_ || (waiting_ && freshWait_)) return now;
    if (waiting_) return idleSince_ + kRetryMicroseconds;
    return lastTurnAt_ + kAnimationPatienceMicroseconds;
  }

  void Poll(int64_t now, std::vector<HostEvent>& out) override {
    if (quit_) {
      out.push_back(HostEvent::QuitRequest());
      return;
    }
    if (!pending_.empty()) {
      out.push_back(pending_.front());
      pending_.pop_front();
      if (pending_.empty()) idleSince_ = now;
      return;
    }
    if (waiting_ && (freshWait_ || now - idleSince_ >= kRetryMicroseconds)) {
      freshWait_ = false;
      Turn(now);
      return;
    }
    if (now - lastTurnAt_ > kLongestTurnMicroseconds) {
      Stop("no input wait for " + std::to_string((now - lastTurnAt_) / 1000000) +
           " virtual seconds");
    } else if (now - lastKeyAt_ > kAnimationPatienceMicroseconds &&
               now - lastTurnAt_ > kAnimationPatienceMicroseconds) {
      lastKeyAt_ = now;
      pending_.push_back(HostEvent::KeyPress(' ', 0));
    }
  }

 private:
  void Stop(std::string fault) {
    if (fault_.empty()) fault_ = std::move(fault);
    quit_ = true;
  }

  void Turn(int64_t now) {
    longestTurn_ = std::max(longestTurn_, now - lastTurnAt_);
    lastTurnAt_ = now;
    ++turns_;
    if (program_ != nullptr) {
      std::string fault = check_(*program_);
      if (!fault.empty()) return Stop("turn " + std::to_string(turns_) + ": " + fault);
    }
    if (--turnsLeft_ < 0) {
      quit_ = true;
      return;
    }
    ChooseAction();
  }

  int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

  // The text cell's centre, so that a click is read where it was aimed.
  static int CellX(int column) { return 8 * (column - 1) + 4; }
  static int CellY(int row) { return 16 * (row - 1) + 8; }

  // The exit menu's instructions flag: a click there only switches it.
  static constexpr int kHarmlessExitMenuRow = 13;

  // Rows 15 and 17 of the exit menu end the program: "save settings and exit", "exit".
  bool EndsTheProgram(int x, int y) const {
    const int row = y / 16 + 1;
    const int column = x / 8 + 1;
    if ((row != 15 && row != 17) || column < 28 || column > 55 || program_ == nullptr) return false;
    const std::string grid = program_->machine.TextGridSnapshot();
    const std::string rowText = grid.substr(static_cast<size_t>(row - 1) * 81, 80);
    return rowText.find("exit") != std::string::npos;
  }

  void Click(MouseButton button, int x, int y) {
    if (EndsTheProgram(x, y)) y = CellY(kHarmlessExitMenuRow);
    pending_.push_back(HostEvent::PositionAt(x, y));
    pending_.push_back(HostEvent::ButtonChange(button, true));
    pending_.push_back(HostEvent::ButtonChange(button, false));
  }

  static int SuitOf(int card) { return (card - 1) / 13; }
  static int RankOf(int card) { return (card - 1) % 13 + 1; }  // the King 13

  // Whether card may go where a card of rank "onto" of its suit lies (0: an empty place).
  static bool FitsFoundation(int card, int top) {
    if (top == 0) return RankOf(card) == 1;
    if (SuitOf(card) != SuitOf(top)) return false;
    // A completed pile takes an Ace of its suit again.
    return RankOf(card) == RankOf(top) % 13 + 1;
  }

  // A legal move picked from the table: random clicks alone seldom find one, and a
  // soak that never wins never sees the finish, the celebration or a restarted pile.
  bool PlanMove(int& source, int& target) {
    const TableState& t = program_->table;
    std::vector<std::pair<int, int>> moves;
    std::vector<int> sources;
    std::array<int, 11> last{};  // each column's last slot, 0 when empty
    for (int column = 1; column <= 10; ++column) {
      for (int row = 1; row <= 12 && t.Board[10 * (row - 1) + column] != 0; ++row) {
        last[column] = 10 * (row - 1) + column;
      }
      if (last[column] != 0) sources.push_back(last[column]);
    }
    if (t.Board[kDealtSlot] != 0) sources.push_back(kDealtSlot);
    for (const int from : sources) {
      const int card = t.Board[from];
      for (int f = kFirstFoundation; f < kDealtSlot; ++f) {
        if (FitsFoundation(card, t.Board[f])) moves.emplace_back(from, f);
      }
      for (int column = 1; column <= 10; ++column) {
        const int to = last[column];
        if (to == 0 && from != kDealtSlot && from > 10) moves.emplace_back(from, column);
        if (to == 0 && from == kDealtSlot) moves.emplace_back(from, column);
        if (to != 0 && to <= 110 && t.Board[to] - 1 == card && card % 13 != 0) {
          moves.emplace_back(from, to + 10);
        }
      }
    }
    if (moves.empty()) return false;
    // An Ace onto a completed pile restarts it: rare in play, and the count's hardest case.
    for (const auto& move : moves) {
      const int top = move.second >= kFirstFoundation ? t.Board[move.second] : 0;
      if (top != 0 && RankOf(top) == 13 && Uniform(0, 1) == 0) {
        source = move.first;
        target = move.second;
        return true;
      }
    }
    const auto& move = moves[static_cast<size_t>(Uniform(0, static_cast<int>(moves.size()) - 1))];
    source = move.first;
    target = move.second;
    return true;
  }

  // A selected card is drawn in the highlight colour (attribute 3), which no plain
  // card uses; the table's state alone does not tell whether a selection is showing.
  bool SelectionShown() const {
    const int slot = program_->table.SelectedSlot;
    if (slot < 1 || slot > kDealtSlot) return false;
    const PixelPoint origin = SlotOrigin(slot);
    for (int y = origin.y; y < origin.y + 32; ++y) {
      for (int x = origin.x; x < origin.x + 45; ++x) {
        if (program_->machine.GetPixel(x, y) == kHighlightAttribute) return true;
      }
    }
    return false;
  }
  static constexpr int kHighlightAttribute = 3;

  void ClickSlot(int slot) {
    const TextCell cell = SlotCell(slot);
    Click(MouseButton::Left, CellX(cell.column) + 8, CellY(cell.row));
  }

  void ChooseAction() {
    if (plannedTarget_ != 0) {
      ClickSlot(plannedTarget_);
      plannedTarget_ = 0;
      return;
    }
    const int roll = Uniform(0, 99);
    int source = 0;
    const bool atTable = program_ != nullptr && program_->table.NextStockIndex != 0;
    if (roll < 40 && atTable && SelectionShown()) {
      ClickSlot(program_->table.SelectedSlot);  // let go of it, so a planned move can start
    } else if (roll < 40 && atTable && PlanMove(source, plannedTarget_)) {
      ClickSlot(source);
    } else if (roll < 55) {
      // Anywhere on the page.
      Click(MouseButton::Left, Uniform(0, kPageWidth - 1), Uniform(0, kPageHeight - 1));
    } else if (roll < 70) {
      // A text cell's centre, where the cards, buttons and menu items lie.
      Click(MouseButton::Left, CellX(Uniform(1, 80)), CellY(Uniform(1, 30)));
    } else if (roll < 78) {
      // The table's own buttons: "Go Back", the deal button, "Options".
      static constexpr int kButtons[3][2] = {{4, 29}, {77, 5}, {74, 29}};
      const int* button = kButtons[Uniform(0, 2)];
      Click(MouseButton::Left, CellX(button[0]), CellY(button[1]));
    } else if (roll < 90) {
      // The ways back, small targets that random clicks would seldom find: the help
      // viewer's "game", the options menu's "return to game in process", and the
      // colour and exit menus' "return to options menu".
      static constexpr int kWaysBack[3][2] = {{40, 28}, {40, 21}, {40, 19}};
      const int* way = kWaysBack[Uniform(0, 2)];
      Click(MouseButton::Left, CellX(way[0]), CellY(way[1]));
    } else if (roll < 95) {
      Click(MouseButton::Right, Uniform(0, kPageWidth - 1), Uniform(0, kPageHeight - 1));
    } else {
      // Esc most of all: it picks the unshuffled deck and lifts the tableau rule.
      static constexpr uint8_t kKeys[] = {27, 27, 27, ' ', 13, 'a', '1'};
      const int pick = Uniform(0, static_cast<int>(sizeof kKeys));
      if (pick == static_cast<int>(sizeof kKeys)) {
        pending_.push_back(HostEvent::KeyPress(0, 72));  // the up arrow
      } else {
        pending_.push_back(HostEvent::KeyPress(kKeys[pick], 0));
      }
      // A key alone does not end the wait: a click follows.
      Click(MouseButton::Left, Uniform(0, kPageWidth - 1), Uniform(0, 400));
    }
  }

  std::mt19937_64 random_;
  int64_t turnsLeft_ = 0;
  TurnCheck check_;
  Program* program_ = nullptr;
  std::deque<HostEvent> pending_;
  int plannedTarget_ = 0;
  bool waiting_ = false;
  bool freshWait_ = false;
  int64_t idleSince_ = 0;
  bool quit_ = false;
  int64_t turns_ = 0;
  int64_t lastTurnAt_ = 0;
  int64_t lastKeyAt_ = 0;
  int64_t longestTurn_ = 0;
  std::string fault_;
};

}  // namespace twofold::testing
