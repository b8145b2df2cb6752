#include "render/deal_button.h"

#include "engine/program.h"
#include "input/mouse_services.h"
#include "input/wait_seconds.h"
#include "menus/buttons.h"

namespace twofold {

namespace {

constexpr int kLabelRow = 25;
constexpr int kLabelColumn = 72;
constexpr int kPictureX = 576;
constexpr int kPictureY = 400;
constexpr float kDealButtonPauseSeconds = 0.05f;
constexpr int kLeftAlone = 1;

// The box of a seven-blank label at the button's cell, made taller for the picture.
// Writing the blanks clears that part of text row 25.
ButtonBox DealButtonBox(Program& program) {
  program.menus.ButtonLabel = "       ";
  Machine& machine = program.machine;
  machine.LocateText(kLabelRow, kLabelColumn);
  ButtonBox box = ButtonGeometry(program, machine.TextCursorRow(), machine.TextCursorColumn());
  box.height = 2 * box.height + 12;
  return box;
}

// The picture first, then the face filled around it inside its outline.
void DrawFace(Program& program, const ButtonBox& box, SpriteId picture, int outlineAttribute,
              int faceAttribute) {
  Machine& machine = program.machine;
  machine.PutSprite(kPictureX, kPictureY, program.sprites.Image(picture), SpriteAction::Copy);
  machine.DrawBox(box.left + 2, box.top + 2, box.left + box.width - 2, box.top + box.height - 2,
                  outlineAttribute);
  machine.FloodFill(box.left + 3, box.top + 3, faceAttribute, outlineAttribute);
}

}  // namespace

void DrawDealButton(Program& program) {
  const ButtonBox box = DealButtonBox(program);
  DrawFace(program, box, SpriteId::DealText, 5, 2);
  DrawBevel(program, 0, box.width, box.height, box.left, box.top);
  WaitSeconds(program.machine, kDealButtonPauseSeconds);
}

void PressDealButton(Program& program) {
  const ButtonBox box = DealButtonBox(program);
  DrawFace(program, box, SpriteId::DealTextPressed, 4, 0);
  DrawBevel(program, 1, box.width, box.height, box.left, box.top);
  ShowPointer(program);
  // Until the button is let go; a new press meanwhile stays for the next wait.
  while (ReadHeldPointer(program).buttons == kLeftAlone) {
  }
  HidePointer(program);
}

}  // namespace twofold
