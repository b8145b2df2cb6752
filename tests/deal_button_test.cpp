// The deal button: its box, picture, face and bevel raised and pressed, and the wait
// for the release.
#include <gtest/gtest.h>

#include "menus/buttons.h"
#include "render/deal_button.h"
#include "tests/support/menu_program.h"

namespace twofold::testing {
namespace {

// Each test gets a fresh fixture, so a page drawn or a mouse press scheduled in one test never
// reaches the next. The pictures are loaded before any drawing because the tests use them both
// through the button code and directly in PictureAlone.
class DealButtonTest : public ::testing::Test {
 protected:
  DealButtonTest() {
    p.LoadPictures();
    p.machine().MouseReset();
  }

  int Pixel(int x, int y) const { return p.machine().GetPixel(x, y); }

  // The picture as it lies alone on an empty page at the button's place.
  Page PictureAlone(SpriteId id) const {
    // The position must be the one the button code uses, since the tests compare this page with
    // the drawn button at the same x and y. The check is an EXPECT because an ASSERT cannot be
    // used in a function that returns a value; after a failure the page is still returned.
    Page page;
    EXPECT_TRUE(PutSprite(page, 576, 400, p.program->sprites.Image(id), SpriteAction::Copy));
    return page;
  }

  MenuRig p;
};

TEST_F(DealButtonTest, TheRaisedButtonHasItsBoxFaceBevelAndPicture) {
  Machine& m = p.machine();
  m.SetTextColour(5);
  m.LocateText(25, 72);
  // Seven characters are put where the button's blanks go, so the check below proves that drawing
  // overwrites old text and not merely that the row was empty.
  m.PrintText("XXXXXXX");
  DrawDealButton(p.program->machine, p.program->sprites);
  EXPECT_EQ(p.TextAt(25, 72, 7), "       ") << "the seven blanks clear the row";
  EXPECT_EQ(Pixel(559, 380), 7);
  EXPECT_EQ(Pixel(631, 380), 8) << "upper right takes the right edge";
  EXPECT_EQ(Pixel(559, 438), 8);
  EXPECT_EQ(Pixel(631, 438), 8);
  // These probes step diagonally inwards from the corner at (559, 380): 15 and 7 for the bevel,
  // then the face from (562, 383) to (628, 435), which is the area the loops scan.
  EXPECT_EQ(Pixel(560, 381), 15);
  EXPECT_EQ(Pixel(561, 382), 7);
  EXPECT_EQ(Pixel(562, 383), 2);
  EXPECT_EQ(Pixel(628, 435), 2);
  EXPECT_EQ(Pixel(600, 439), 0) << "58 high, no more";
  EXPECT_EQ(Pixel(632, 400), 0);
  // Whatever the picture draws in the outline colour is kept; the fill runs around it.
  const Page picture = PictureAlone(SpriteId::DealText);
  int outlinePixels = 0;
  for (int y = 383; y <= 435; ++y) {
    for (int x = 562; x <= 628; ++x) {
      const int drawn = Pixel(x, y);
      const int alone = GetPixel(picture, x, y);
      if (alone == 5) {
        ++outlinePixels;
        ASSERT_EQ(drawn, 5) << x << "," << y;
      } else {
        // Reached by the fill, or enclosed by the picture's outline and kept.
        ASSERT_TRUE(drawn == 2 || drawn == alone) << x << "," << y;
      }
    }
  }
  // Without this count a picture with no pixel of colour 5 would pass the loop without its outline
  // ever being compared.
  EXPECT_GT(outlinePixels, 50) << "the picture shows in the prompt colour";
}

TEST_F(DealButtonTest, ThePressedButtonHasTheDarkFaceAndThePressedPicture) {
  // The raised button is drawn first so that there is a face of colour 2 for the press to replace;
  // the loop then looks for remains of it at every face pixel.
  DrawDealButton(p.program->machine, p.program->sprites);
  PressDealButton(p.program->machine, p.program->sprites);
  EXPECT_EQ(Pixel(559, 380), 8);
  EXPECT_EQ(Pixel(561, 436), 7);
  EXPECT_EQ(Pixel(562, 383), 0);
  const Page picture = PictureAlone(SpriteId::DealTextPressed);
  int pressedPixels = 0;
  for (int y = 383; y <= 435; ++y) {
    for (int x = 562; x <= 628; ++x) {
      ASSERT_NE(Pixel(x, y), 2) << x << "," << y << " no raised face is left";
      if (GetPixel(picture, x, y) == 4) {
        ++pressedPixels;
        ASSERT_EQ(Pixel(x, y), 4);
      }
    }
  }
  EXPECT_GT(pressedPixels, 50);
  EXPECT_EQ(p.machine().mouse().visibilityCounter, -1);
}

TEST_F(DealButtonTest, ThePressWaitsForTheLeftButtonToBeLetGo) {
  p.PressAt(0, 26, 75);
  // The release is scheduled before the call, because PressDealButton returns only after it has
  // seen the button let go.
  p.Release(400 * kMillisecond);
  PressDealButton(p.program->machine, p.program->sprites);
  EXPECT_GE(p.host.now, 400 * kMillisecond);
  EXPECT_EQ(Pixel(562, 383), 0) << "still pressed after the release";
}

TEST_F(DealButtonTest, TheRightButtonJoiningTheLeftEndsTheWait) {
  p.PressAt(0, 26, 75);
  p.Press(300 * kMillisecond, MouseButton::Right);
  // The left button is never released here. Should the right press at 300 ms be missed, the quit
  // at 5000 ms is there to end the wait, and the 400 ms limit below then fails.
  p.QuitAt(5000 * kMillisecond);
  PressDealButton(p.program->machine, p.program->sprites);
  EXPECT_GE(p.host.now, 300 * kMillisecond);
  EXPECT_LT(p.host.now, 400 * kMillisecond);
}

TEST_F(DealButtonTest, Screenshot) {
  p.UseShippedColours();
  DrawDealButton(p.program->machine, p.program->sprites);
  // Both deal button pictures use the same crop, which holds the whole box from (559, 380) to
  // (631, 438), so they can be laid side by side. This one must be kept before the press changes
  // the page.
  EXPECT_TRUE(p.KeepScreenshot("deal_button_raised.png", 540, 370, 100, 80, 4));
  p.machine().SetTextColour(5);
  DrawButtonAt(*p.program, 29, 3, "Go Back");
  DrawButtonAt(*p.program, 29, 72, "Options");
  EXPECT_TRUE(p.KeepScreenshot("table_buttons.png", 0, 360, 640, 120, 2));
  PressDealButton(p.program->machine, p.program->sprites);
  EXPECT_TRUE(p.KeepScreenshot("deal_button_pressed.png", 540, 370, 100, 80, 4));
}

}  // namespace
}  // namespace twofold::testing
