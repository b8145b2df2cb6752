/*
 * Exercises pointer state at two levels. The first tests call free functions on a bare
 * MouseDriver, whose position, ratios and visibility counter can be inspected directly. The later
 * ones put a Machine on a TestHost: events given to the host show up in what ReadPointerState
 * returns, and after that call the host has been shown the pointer.
 */
#include <gtest/gtest.h>

#include "screen/machine.h"
#include "screen/mouse_driver.h"
#include "tests/support/test_host.h"

namespace twofold::testing {
namespace {

TEST(MouseDriverTest, VisibilityCounter) {
  MouseDriver mouse;
  ResetMouse(mouse);
  EXPECT_FALSE(MousePointerVisible(mouse));
  ShowMousePointer(mouse);
  EXPECT_TRUE(MousePointerVisible(mouse));
  // Showing a visible pointer does not bank a show against later hides.
  ShowMousePointer(mouse);
  // The counter stands at 0 here, so three hides take it to -3. Two shows bring it to -1, still
  // hidden, and the third reaches 0.
  HideMousePointer(mouse);
  HideMousePointer(mouse);
  HideMousePointer(mouse);
  ShowMousePointer(mouse);
  EXPECT_FALSE(MousePointerVisible(mouse));
  ShowMousePointer(mouse);
  EXPECT_FALSE(MousePointerVisible(mouse));
  ShowMousePointer(mouse);
  EXPECT_TRUE(MousePointerVisible(mouse));
}

TEST(MouseDriverTest, ResetCentresTheHiddenPointerAtTheDefaultRatios) {
  MouseDriver mouse;
  MoveTo(mouse, 5, 6);
  SetMickeyRatio(mouse, 30, 30);
  ShowMousePointer(mouse);
  ResetMouse(mouse);
  EXPECT_EQ(mouse.visibilityCounter, -1);
  EXPECT_EQ(mouse.x, 320);
  EXPECT_EQ(mouse.y, 240);
  EXPECT_EQ(mouse.horizontalMickeysPer8Pixels, 8);
  EXPECT_EQ(mouse.verticalMickeysPer8Pixels, 16);
}

TEST(MouseDriverTest, MotionIsScaledByTheRatioAndRemaindersAddUp) {
  struct Case {
    int ratio;
    int mickeysPerEvent;
    int events;
    int pixels;
  };
  // Pixels are mickeys times 8 divided by the ratio: 41 events at ratio 41 give 328 / 41 = 8,
  // while 5 give 40 / 41, which is still 0.
  const Case cases[] = {
      {8, 1, 10, 10},    // the default horizontal ratio: a pixel a mickey
      {16, 1, 10, 5},    // half a pixel a mickey, carried over
      {41, 1, 41, 8},    // the slowest sensitivity: 8 pixels per 41 mickeys
      {41, 1, 5, 0},     // not yet a pixel
      {1, 1, 3, 24},     // the fastest
      {16, -1, 10, -5},  // backwards too
      {0, 1, 1, 8},      // a ratio of 0 counts as 1
      {-4, 1, 1, 8},
  };
  for (const Case& c : cases) {
    MouseDriver mouse;
    SetMickeyRatio(mouse, c.ratio, c.ratio);
    for (int i = 0; i < c.events; ++i) MoveByMickeys(mouse, c.mickeysPerEvent, c.mickeysPerEvent);
    EXPECT_EQ(mouse.x - 320, c.pixels) << c.ratio << " " << c.mickeysPerEvent;
    EXPECT_EQ(mouse.y - 240, c.pixels) << c.ratio << " " << c.mickeysPerEvent;
  }
}

TEST(MouseDriverTest, BackAndForthReturnsToTheSamePixel) {
  MouseDriver mouse;
  SetMickeyRatio(mouse, 41, 41);
  // Seven steps of 3 mickeys make 168 / 41, so 4 pixels with 4 / 41 carried. The way back must use
  // up that carry, or the pointer would drift.
  for (int i = 0; i < 7; ++i) MoveByMickeys(mouse, 3, -3);
  for (int i = 0; i < 7; ++i) MoveByMickeys(mouse, -3, 3);
  EXPECT_EQ(mouse.x, 320);
  EXPECT_EQ(mouse.y, 240);
}

TEST(MouseDriverTest, PositionStaysOnTheScreen) {
  MouseDriver mouse;
  MoveByMickeys(mouse, -100000, 100000);
  EXPECT_EQ(mouse.x, 0);
  EXPECT_EQ(mouse.y, 479);
  MoveTo(mouse, 700, -3);
  EXPECT_EQ(mouse.x, 639);
  EXPECT_EQ(mouse.y, 0);
}

TEST(MouseDriverTest, AQuickClickBetweenTwoReadingsIsSeenOnce) {
  TestHost host;
  Machine machine(host);
  host.Button(MouseButton::Left, true);
  host.Button(MouseButton::Left, false);
  // The button is already up by this reading, so the press has to be remembered until it is
  // reported once.
  EXPECT_EQ(machine.ReadPointerState().buttons, 1);
  EXPECT_EQ(machine.ReadPointerState().buttons, 0);
}

TEST(MouseDriverTest, HeldButtonsAreReportedTogetherUntilLetGo) {
  TestHost host;
  Machine machine(host);
  host.Button(MouseButton::Left, true);
  host.Button(MouseButton::Right, true);
  // Left counts 1, right 2 and middle 4, added together.
  EXPECT_EQ(machine.ReadPointerState().buttons, 3);
  EXPECT_EQ(machine.ReadPointerState().buttons, 3);
  host.Button(MouseButton::Left, false);
  EXPECT_EQ(machine.ReadPointerState().buttons, 2);
  host.Button(MouseButton::Right, false);
  host.Button(MouseButton::Middle, true);
  EXPECT_EQ(machine.ReadPointerState().buttons, 4);
}

TEST(MouseDriverTest, MachineAppliesMotionAndPositionEvents) {
  TestHost host;
  Machine machine(host);
  machine.MouseReset();
  machine.SetMouseRatio(16, 16);
  host.Motion(3, 3);
  host.Motion(1, 1);
  // At ratio 16 the events are worth 1.5 and 0.5 pixels, so 2 pixels appear only if the half
  // carries from one event to the next.
  PointerState state = machine.ReadPointerState();
  EXPECT_EQ(state.x, 322);
  EXPECT_EQ(state.y, 242);
  host.MovePointer(8, 16);
  state = machine.ReadPointerState();
  EXPECT_EQ(state.x, 8);
  EXPECT_EQ(state.y, 16);
}

TEST(MouseDriverTest, MachineShowsThePointerOnlyAtCounterZero) {
  TestHost host;
  Machine machine(host);
  machine.MouseReset();
  machine.ShowPointer();
  machine.ReadPointerState();
  EXPECT_TRUE(host.lastPointerVisible);
  EXPECT_EQ(host.lastPointerX, 320);
  machine.HidePointer();
  machine.HidePointer();
  // Two hides took the counter to -2, so one show leaves it at -1.
  machine.ShowPointer();
  machine.ReadPointerState();
  EXPECT_FALSE(host.lastPointerVisible);
}

}  // namespace
}  // namespace twofold::testing
