// The display and text members of the machine: thin checks over the page, DAC and
// text grid functions, with the fatal report for what the screen cannot do.
#include <algorithm>

#include "screen/machine.h"
#include "screen/number_format.h"

namespace twofold {
namespace {

// FatalError prints this on the page, waits for a key and throws ProgramEnd with status 1, so a
// check that fails never falls through to the code after it.
constexpr std::string_view kIllegalFunctionCall = "Illegal function call";

}  // namespace

// Unlike ClearScreen, this also resets the DAC and puts the text attribute back to 15.
void Machine::SetGraphicsMode() {
  ClearPage(page_);
  ResetDac(dac_);
  ClearTextRecord(text_);
  text_.attribute = 15;
}

void Machine::ClearScreen() {
  ClearPage(page_);
  ClearTextRecord(text_);
}

void Machine::SetTextColour(int attribute) {
  // The check comes before the store because SetPixel without an attribute later draws with this
  // value unchecked.
  if (attribute < 0 || attribute >= kAttributeCount) FatalError(kIllegalFunctionCall);
  text_.attribute = attribute;
}

void Machine::LocateText(int row, int column) {
  // Positions count from 1: row 30, column 80 is the last one accepted, and row 0 is fatal.
  if (row < 1 || row > kTextRows || column < 1 || column > kTextColumns) {
    FatalError(kIllegalFunctionCall);
  }
  text_.row = row;
  text_.column = column;
}

void Machine::PrintText(std::string_view text, bool newLine) {
  // The namespace must be spelled out: inside the class the plain name finds the member, which
  // hides the free function.
  twofold::PrintText(page_, text_, text, newLine);
}

void Machine::PrintNumber(int value, bool newLine) {
  twofold::PrintText(page_, text_, PrintedNumberText(value), newLine);
}

void Machine::PrintNumber(double real, bool newLine) {
  twofold::PrintText(page_, text_, PrintedNumberText(real), newLine);
}

int Machine::TextCursorRow() const {
  return text_.row;
}

// Past the end of a row the cursor still reports column 80.
int Machine::TextCursorColumn() const {
  // Only the answer is capped: a stored column of 81 reads as 80 here, while text_ keeps 81 for
  // the next print.
  return std::min(text_.column, kTextColumns);
}

void Machine::DrawLine(int x1, int y1, int x2, int y2, int attribute) {
  twofold::DrawLine(page_, x1, y1, x2, y2, attribute);
}

void Machine::DrawBox(int x1, int y1, int x2, int y2, int attribute) {
  twofold::DrawBox(page_, x1, y1, x2, y2, attribute);
}

void Machine::FillBox(int x1, int y1, int x2, int y2, int attribute) {
  twofold::FillBox(page_, x1, y1, x2, y2, attribute);
}

void Machine::FloodFill(int x, int y, int fillAttribute, int borderAttribute) {
  twofold::FloodFill(page_, x, y, fillAttribute, borderAttribute);
}

void Machine::SetPixel(int x, int y) {
  // Takes whatever attribute SetTextColour or SetGraphicsMode last stored.
  twofold::SetPixel(page_, x, y, text_.attribute);
}

void Machine::SetPixel(int x, int y, int attribute) {
  twofold::SetPixel(page_, x, y, attribute);
}

int Machine::GetPixel(int x, int y) const {
  return twofold::GetPixel(page_, x, y);
}

void Machine::PutSprite(int x, int y, std::span<const uint8_t> image, SpriteAction action) {
  // A false result ends the run, whereas the line and box calls above have no failure to report.
  if (!twofold::PutSprite(page_, x, y, image, action)) FatalError(kIllegalFunctionCall);
}

void Machine::GetSprite(int x1, int y1, int x2, int y2, std::span<uint8_t> image) {
  if (!twofold::GetSprite(page_, x1, y1, x2, y2, image)) FatalError(kIllegalFunctionCall);
}

void Machine::SetDacColour(int registerIndex, int red, int green, int blue) {
  twofold::SetDacColour(dac_, registerIndex, red, green, blue);
}

std::string Machine::TextGridSnapshot() const {
  return TextGridText(text_, page_);
}

}  // namespace twofold
