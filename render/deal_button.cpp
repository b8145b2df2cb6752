#include "render/deal_button.h"

#include <string_view>

#include "input/mouse_services.h"
#include "input/wait_seconds.h"
#include "render/button_face.h"
#include "screen/machine.h"
#include "screen/sprite_set.h"

namespace twofold {

namespace {

constexpr int kLabelRow = 25;
constexpr int kLabelColumn = 72;
constexpr int kPictureX = 576;
constexpr int kPictureY = 400;
constexpr float kDealButtonPauseSeconds = 0.05f;
constexpr int kLeftAlone = 1;

constexpr const char* kBlankLabel = "       ";

// Writing the blanks clears that part of text row 25.
ButtonBox DealButtonBox(Machine& machine) {
  LabelBox(machine, kBlankLabel, kLabelRow, kLabelColumn);
  return DealButtonArea();
}

// The picture first, then the face filled around it inside its outline.
void DrawFace(Machine& machine, const SpriteSet& sprites, const ButtonBox& box, SpriteId picture,
              int outlineAttribute, int faceAttribute) {
  machine.PutSprite(kPictureX, kPictureY, sprites.Image(picture), SpriteAction::Copy);
  machine.DrawBox(box.left + 2, box.top + 2, box.left + box.width - 2, box.top + box.height - 2,
                  outlineAttribute);
  machine.FloodFill(box.left + 3, box.top + 3, faceAttribute, outlineAttribute);
}

}  // namespace

// The box of a seven-blank label at the button's cell, made taller for the picture.
ButtonBox DealButtonArea() {
  ButtonBox box =
      LabelArea(static_cast<int>(std::string_view(kBlankLabel).size()), kLabelRow, kLabelColumn);
  box.height = 2 * box.height + 12;
  return box;
}

void DrawDealButton(Machine& machine, const SpriteSet& sprites) {
  const ButtonBox box = DealButtonBox(machine);
  DrawFace(machine, sprites, box, SpriteId::DealText, 5, 2);
  DrawBevel(machine, Bevel::Raised, box.width, box.height, box.left, box.top);
  WaitSeconds(machine, kDealButtonPauseSeconds);
}

void PressDealButton(Machine& machine, const SpriteSet& sprites) {
  const ButtonBox box = DealButtonBox(machine);
  DrawFace(machine, sprites, box, SpriteId::DealTextPressed, 4, 0);
  DrawBevel(machine, Bevel::Pressed, box.width, box.height, box.left, box.top);
  ShowPointer(machine);
  // Until the button is let go; a new press meanwhile stays for the next wait.
  while (ReadHeldPointer(machine).buttons == kLeftAlone) {
  }
  HidePointer(machine);
}

}  // namespace twofold
