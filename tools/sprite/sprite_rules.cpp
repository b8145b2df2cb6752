/*
 * Checks that a set of pictures will look right once drawn, and returns the complaints as text.
 * CheckSpriteSet passes one Checker through a series of checks; it finds pictures by name and
 * gathers the messages. The checks replay the drawing on attributes: ink is and-ed on a card, the
 * highlight strip is or-ed over one, and the button's face is flood-filled. A missing picture is
 * reported and the checks that need it are skipped, so a single run still covers the rest of the
 * set.
 */
#include "tools/sprite/sprite_rules.h"

#include <array>
#include <set>
#include <string_view>
#include <utility>

#include "render/card_drawing.h"
#include "screen/sprite_set.h"

namespace twofold::sprite {

namespace {

// All four bits are set, so white suits and-drawing twice over: white ink leaves the card as it
// is, and any ink laid on a white card keeps its own value.
constexpr uint8_t kWhite = 15;

// The deal button's face and the win picture's place on the screen.
constexpr int kDealPictureX = 576;
constexpr int kDealPictureY = 400;
constexpr int kDealBoxLeft = 561;  // the outline the face fill stops at
constexpr int kDealBoxTop = 382;
constexpr int kDealBoxRight = 629;
constexpr int kDealBoxBottom = 436;
constexpr int kWinPictureX = 202;
constexpr int kWinPictureY = 225;
constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
// Splash tiles stand on a 33-pixel grid whose last row starts at y = 430.
constexpr int kTileMaxWidth = 33;
// A tile of 47 rows starting at y = 430 ends at y = 476, still on the 480-line screen.
constexpr int kTileMaxHeight = 47;

// The red flag selects both the allowed ink attributes and the labels that share a corner with
// this suit.
struct Suit {
  std::string_view upright;
  std::string_view inverted;
  bool red = false;
};
constexpr std::array<Suit, 4> kSuits{{{"heart.s16", "heartu.s16", true},
                                      {"diamond.s16", "diamondu.s16", true},
                                      {"club.s16", "clubu.s16", false},
                                      {"spade.s16", "spadeu.s16", false}}};
// Each letter becomes part of a file name: 't' gives redt.s16 and blkt.s16.
constexpr std::string_view kRankLetters = "23456789tajqk";
constexpr std::array<std::string_view, 12> kCourtPictures{
    "hrtKing.s16", "hrtQn.s16", "hrtJack.s16", "diKing.s16", "diQn.s16", "diJack.s16",
    "clKing.s16",  "clQn.s16",  "clJack.s16",  "spKing.s16", "spQn.s16", "spJack.s16"};

using Pixel = std::pair<int, int>;  // x, y on the card or the screen

// Looks pictures up and collects complaints for all the checks. It keeps only a reference to the
// images, so they must outlive it, and the pointers from Find lead straight into that map.
class Checker {
 public:
  explicit Checker(const SpriteImages& images) : images_(images) {}

  const IndexedImage* Find(std::string_view name) {
    auto found = images_.find(name);
    if (found == images_.end()) {
      // Repeated at every lookup of the same name; TakeErrors drops the copies.
      Complain(name, "is missing");
      return nullptr;
    }
    return &found->second;
  }
  void Complain(std::string_view name, const std::string& what) {
    errors_.push_back(std::string(name) + ": " + what);
  }
  // Each complaint once, in the order it was first made.
  std::vector<std::string> TakeErrors() {
    std::vector<std::string> unique;
    std::set<std::string> seen;
    for (std::string& error : errors_) {
      // The set takes its copy first, so the string can then be moved into the result.
      if (seen.insert(error).second) unique.push_back(std::move(error));
    }
    return unique;
  }

 private:
  const SpriteImages& images_;
  std::vector<std::string> errors_;
};

std::string Number(int value) {
  return std::to_string(value);
}

std::string PixelText(Pixel p) {
  std::string text = "(";
  text += Number(p.first);
  text += ", ";
  text += Number(p.second);
  text += ")";
  return text;
}

// All four edges belong to the block.
bool Inside(const CardBlock& block, int x, int y) {
  return x >= block.left && x <= block.right && y >= block.top && y <= block.bottom;
}

// The card pixels an and-laid picture changes: wherever it is not white.
std::vector<Pixel> InkOnCard(const IndexedImage& image, CardOffset at) {
  std::vector<Pixel> ink;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      // Positions are counted from the card's corner and may lie off the card, so callers test
      // FitsCard first.
      if (image.At(x, y) != kWhite) ink.emplace_back(at.dx + x, at.dy + y);
    }
  }
  return ink;
}

// Offset plus size is one past the last pixel, hence <= rather than <.
bool FitsCard(const IndexedImage& image, CardOffset at) {
  return at.dx >= 0 && at.dy >= 0 && at.dx + image.width <= kCardWidth &&
         at.dy + image.height <= kCardHeight;
}

// Goes through the whole list of known files, not the images given, so a picture absent from the
// set is noticed and one with an unlisted name is ignored.
void CheckCapacities(Checker& checker, const SpriteImages& images) {
  for (const SpriteFile& file : kSpriteFiles) {
    auto found = images.find(file.name);
    if (found == images.end()) {
      checker.Complain(file.name, "is missing");
      continue;
    }
    const IndexedImage& image = found->second;
    const size_t bytes = PlanarBytes(image.width, image.height);
    if (image.width < 1 || image.height < 1) checker.Complain(file.name, "has no pixels");
    if (bytes > file.capacityBytes) {
      checker.Complain(file.name, Number(image.width) + " x " + Number(image.height) +
                                      " pixels take " + Number(static_cast<int>(bytes)) +
                                      " bytes, more than its buffer's " +
                                      Number(file.capacityBytes));
    }
  }
}

// Attribute 0 shows the table: on a card base it may only sit at the rim (rounded
// corners), never enclosed by the card.
void CheckNoTableInside(Checker& checker, std::string_view name, const IndexedImage& image) {
  // Flood fill from the rim: it starts at the rim pixels of attribute 0 and spreads through their
  // 0 neighbours. Any 0 it never reaches is enclosed. It moves in four directions only, so a pixel
  // joined to the outside just by a corner counts as enclosed.
  std::vector<uint8_t> reached(image.attributes.size(), 0);
  std::vector<Pixel> todo;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const bool rim = x == 0 || y == 0 || x == image.width - 1 || y == image.height - 1;
      if (rim && image.At(x, y) == 0) todo.emplace_back(x, y);
    }
  }
  while (!todo.empty()) {
    auto [x, y] = todo.back();
    todo.pop_back();
    // Neighbours are pushed without a look at the edges, so this test must come before the index
    // is used.
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) continue;
    const size_t index = static_cast<size_t>(y) * image.width + x;
    // Marking a pixel once makes the loop end, though it may be on the stack several times.
    if (reached[index] || image.At(x, y) != 0) continue;
    reached[index] = 1;
    todo.insert(todo.end(), {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}});
  }
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (image.At(x, y) == 0 && !reached[static_cast<size_t>(y) * image.width + x]) {
        checker.Complain(name,
                         "shows the table (attribute 0) inside the card at " + PixelText({x, y}));
        // One complaint a picture is enough; a large hole would otherwise list all its pixels.
        return;
      }
    }
  }
}

void CheckBases(Checker& checker) {
  const IndexedImage* card = checker.Find("card.s16");
  const IndexedImage* lit = checker.Find("cardhi.s16");
  const IndexedImage* strip = checker.Find("halfcdhi.s16");
  for (auto [name, base] : {std::pair{"card.s16", card}, std::pair{"cardhi.s16", lit}}) {
    if (!base) continue;
    if (base->width > kCardWidth || base->height > kCardHeight) {
      checker.Complain(name, "is larger than the " + Number(kCardWidth) + " x " +
                                 Number(kCardHeight) + " card footprint");
    }
    CheckNoTableInside(checker, name, *base);
  }
  // The pixel comparison below tests positions against card.s16 alone and then reads both bases,
  // so it may only run when their sizes agree.
  if (card && lit && (card->width != lit->width || card->height != lit->height)) {
    checker.Complain("cardhi.s16", "differs in size from card.s16");
    return;
  }
  if (!strip) return;
  if (strip->width != kStripWidth || strip->height != kStripHeight) {
    checker.Complain("halfcdhi.s16", "must be " + Number(kStripWidth) + " x " +
                                         Number(kStripHeight) + ", the covered strip");
    return;
  }
  if (!card || !lit) return;
  // Or-ing the strip over a covered card must give exactly the highlighted base, and
  // leave the table beside the card alone.
  bool marks = false;
  for (int y = 0; y < kStripHeight; ++y) {
    for (int x = 0; x < kStripWidth; ++x) {
      const uint8_t overlay = strip->At(x, y);
      marks = marks || overlay != 0;
      // The strip has a fixed size and may reach past a smaller card; out there only 0 leaves the
      // table unchanged.
      const bool onCard = x < card->width && y < card->height;
      if (!onCard) {
        if (overlay != 0) {
          checker.Complain("halfcdhi.s16",
                           "changes the table beside the card at " + PixelText({x, y}));
          return;
        }
        continue;
      }
      // Or can add bits but not clear them: a card pixel of 1 under an overlay of 2 gives 3, but
      // no overlay turns 1 into 4. Such a pair of bases fails whatever the strip holds.
      if ((card->At(x, y) | overlay) != lit->At(x, y)) {
        checker.Complain("halfcdhi.s16", "or card.s16 gives " + Number(card->At(x, y) | overlay) +
                                             " at " + PixelText({x, y}) + ", cardhi.s16 has " +
                                             Number(lit->At(x, y)));
        return;
      }
    }
  }
  // An all-zero strip passes the comparison when both bases are alike under it, so it needs a test
  // of its own.
  if (!marks) checker.Complain("halfcdhi.s16", "changes nothing, so a covered card never lights");
}

// Ink laid with and must land on white in both bases, or it would not keep its colour.
void CheckInkOnWhite(Checker& checker, std::string_view name, const std::vector<Pixel>& ink) {
  // Both bases are tried because the same ink is laid on either. Ink 12 on white stays 12 & 15 =
  // 12, but on attribute 3 it would become 12 & 3 = 0.
  for (std::string_view baseName : {"card.s16", "cardhi.s16"}) {
    const IndexedImage* base = checker.Find(baseName);
    if (!base) continue;
    for (const Pixel& p : ink) {
      // A base may be smaller than the card footprint, so ink past its edge counts as off the
      // white face, and the size tests must precede At.
      const bool white =
          p.first < base->width && p.second < base->height && base->At(p.first, p.second) == kWhite;
      if (!white) {
        checker.Complain(name, "lays ink off the white face of " + std::string(baseName) +
                                   " at card pixel " + PixelText(p));
        return;
      }
    }
  }
}

// White is allowed as the pixels that draw nothing. Attribute 0 is not: and-ed on the card, it
// would clear the pixel to the table's value.
void CheckInkColours(Checker& checker, std::string_view name, const IndexedImage& image, bool red) {
  const std::set<uint8_t> allowed =
      red ? std::set<uint8_t>{9, 12, kWhite} : std::set<uint8_t>{8, 14, kWhite};
  for (uint8_t attribute : image.attributes) {
    if (!allowed.contains(attribute)) {
      checker.Complain(name, "uses attribute " + Number(attribute) + "; " +
                                 (red ? "red ink is 9 or 12" : "black ink is 14 or 8") +
                                 " on white (15)");
      return;
    }
  }
}

// A corner sprite shows only inside the block that is mirrored; elsewhere it is white.
void CheckCornerSprite(Checker& checker, std::string_view name, const IndexedImage& image,
                       CardOffset at) {
  // Without this return, ink off the card would be reported a second time as outside the corner
  // block.
  if (!FitsCard(image, at)) {
    checker.Complain(name,
                     "reaches off the card from (" + Number(at.dx) + ", " + Number(at.dy) + ")");
    return;
  }
  for (const Pixel& p : InkOnCard(image, at)) {
    if (!Inside(kCornerBlock, p.first, p.second)) {
      checker.Complain(name, "shows outside the corner block at card pixel " + PixelText(p));
      return;
    }
  }
}

void CheckLabels(Checker& checker) {
  // Two colours times 13 letters make 26 labels.
  for (bool red : {false, true}) {
    for (char rank : kRankLetters) {
      const std::string name = std::string(red ? "red" : "blk") + rank + ".s16";
      const IndexedImage* label = checker.Find(name);
      if (!label) continue;
      // The ten has an offset of its own; the other ranks share one.
      const CardOffset at = rank == 't' ? kTenLabelOffset : kCornerLabelOffset;
      CheckInkColours(checker, name, *label, red);
      CheckCornerSprite(checker, name, *label, at);
      // CheckCornerSprite has already reported this case, so nothing is added here.
      if (!FitsCard(*label, at)) continue;
      const std::vector<Pixel> ink = InkOnCard(*label, at);
      CheckInkOnWhite(checker, name, ink);
      // A set, so that each pixel of the suit symbol can be looked up directly.
      const std::set<Pixel> labelInk(ink.begin(), ink.end());
      for (const Suit& suit : kSuits) {
        // A label is only ever paired with suits of its own colour, two for each.
        if (suit.red != red) continue;
        const IndexedImage* symbol = checker.Find(suit.upright);
        // A missing symbol is reported by Find, and one that does not fit by CheckPips.
        if (!symbol || !FitsCard(*symbol, kCornerSuitOffset)) continue;
        for (const Pixel& p : InkOnCard(*symbol, kCornerSuitOffset)) {
          if (labelInk.contains(p)) {
            checker.Complain(name, "runs into " + std::string(suit.upright) +
                                       " in the corner at card pixel " + PixelText(p));
            // Leaves only the pixel loop, so the label is still tried against the other suit.
            break;
          }
        }
      }
    }
  }
}

// Checks each suit's symbols in the corner, then lays out the pips of every rank from 1 to 10 and
// looks for ink that leaves the white face, touches a corner index or meets another pip.
void CheckPips(Checker& checker) {
  for (const Suit& suit : kSuits) {
    const IndexedImage* upright = checker.Find(suit.upright);
    const IndexedImage* inverted = checker.Find(suit.inverted);
    if (!upright || !inverted) continue;
    CheckInkColours(checker, suit.upright, *upright, suit.red);
    CheckInkColours(checker, suit.inverted, *inverted, suit.red);
    CheckCornerSprite(checker, suit.upright, *upright, kCornerSuitOffset);
    if (FitsCard(*upright, kCornerSuitOffset)) {
      CheckInkOnWhite(checker, suit.upright, InkOnCard(*upright, kCornerSuitOffset));
    }
    for (int rank = 1; rank <= 10; ++rank) {
      // The table is indexed by the rank itself, so the ace is entry 1.
      const PipRank& layout = kPipLayout[rank];
      std::map<Pixel, int> owner;  // card pixel -> the pip that inked it
      for (int i = 0; i < layout.count; ++i) {
        const PipPlace& place = layout.pips[i];
        // The inverted pip is a separate picture and may have another size or shape, so it is
        // measured by itself.
        const IndexedImage& pip = place.inverted ? *inverted : *upright;
        const std::string_view name = place.inverted ? suit.inverted : suit.upright;
        const CardOffset at{place.dx, place.dy};
        const std::string where =
            " in the " + Number(rank) + "'s pip at (" + Number(at.dx) + ", " + Number(at.dy) + ")";
        if (!FitsCard(pip, at)) {
          checker.Complain(name, "reaches off the card" + where);
          // A pip off the card adds no ink to the map; the remaining pips are still checked.
          continue;
        }
        const std::vector<Pixel> ink = InkOnCard(pip, at);
        CheckInkOnWhite(checker, name, ink);
        for (const Pixel& p : ink) {
          if (Inside(kCornerBlock, p.first, p.second) ||
              Inside(kMirroredBlock, p.first, p.second)) {
            checker.Complain(name, "runs into a corner index" + where + " at " + PixelText(p));
            break;
          }
          // An emplace on a taken pixel changes nothing and returns the earlier entry, which tells
          // whose ink is there. The message counts pips from 1, so index 0 is called pip 1.
          auto [it, fresh] = owner.emplace(p, i);
          if (!fresh) {
            checker.Complain(
                name, "overlaps pip " + Number(it->second + 1) + where + " at " + PixelText(p));
            break;
          }
        }
      }
    }
  }
}

void CheckCourtPictures(Checker& checker) {
  const IndexedImage* card = checker.Find("card.s16");
  const IndexedImage* lit = checker.Find("cardhi.s16");
  for (std::string_view name : kCourtPictures) {
    const IndexedImage* picture = checker.Find(name);
    if (!picture) continue;
    // Court pictures also serve as title tiles, so they have to fit that grid as well as the card.
    if (picture->width > kTileMaxWidth || picture->height > kTileMaxHeight) {
      checker.Complain(name, "is larger than a title tile (" + Number(kTileMaxWidth) + " x " +
                                 Number(kTileMaxHeight) + ")");
    }
    for (uint8_t attribute : picture->attributes) {
      // Entries 0 to 5 are the ones SettingsPalette fills from the settings numbers, so their look
      // is not fixed.
      if (attribute < 6) {
        checker.Complain(name, "uses attribute " + Number(attribute) +
                                   ", a colour the player sets; court pictures use 6-15");
        // Leaves the attribute loop only; the picture's place on the card is still checked.
        break;
      }
    }
    const int left = kCourtOffset.dx;
    const int top = kCourtOffset.dy;
    // The last column and row the picture covers, not one past them.
    const int right = left + picture->width - 1;
    const int bottom = top + picture->height - 1;
    // It is enough to end left of the block or above it; only a picture that passes both edges can
    // cover the index.
    const bool clearOfCorner = right < kMirroredBlock.left || bottom < kMirroredBlock.top;
    if (!clearOfCorner) checker.Complain(name, "covers the mirrored corner index");
    if (!card || !lit) continue;
    bool onFace = right < card->width && bottom < card->height;
    for (int y = top; onFace && y <= bottom; ++y) {
      for (int x = left; onFace && x <= right; ++x) {
        onFace = card->At(x, y) == kWhite && lit->At(x, y) == kWhite;
      }
    }
    if (!onFace) checker.Complain(name, "reaches beyond the white face of the card");
  }
}

// Lays the picture, the outline and the face fill as the button does, and demands that
// every pixel the picture draws survives the fill.
void CheckDealPicture(Checker& checker, std::string_view name, uint8_t outline, uint8_t fill) {
  const IndexedImage* picture = checker.Find(name);
  if (!picture) return;
  // The box edges are part of the outline, so the face is 629 - 561 + 1 = 69 pixels wide and 55
  // high.
  const int width = kDealBoxRight - kDealBoxLeft + 1;
  const int height = kDealBoxBottom - kDealBoxTop + 1;
  // From here on positions count from the box's top left corner; the picture starts at 15, 18.
  const int px = kDealPictureX - kDealBoxLeft;
  const int py = kDealPictureY - kDealBoxTop;
  // The last column and row are kept for the outline, which leaves room for 53 x 36 pixels: 15 +
  // 53 = 68 still passes.
  if (px + picture->width > width - 1 || py + picture->height > height - 1) {
    checker.Complain(name, "does not fit inside the button's outline from (" +
                               Number(kDealPictureX) + ", " + Number(kDealPictureY) + ")");
    return;
  }
  IndexedImage face = BlankImage(width, height, 0);
  bool outlined = false;
  for (int y = 0; y < picture->height; ++y) {
    for (int x = 0; x < picture->width; ++x) {
      face.Set(px + x, py + y, picture->At(x, y));
      outlined = outlined || picture->At(x, y) == outline;
    }
  }
  // No return here: the fill below still shows which pixels would be lost.
  if (!outlined) {
    checker.Complain(name, "draws nothing in attribute " + Number(outline) + ", its outline");
  }
  // The closed frame keeps the fill inside the box. The size test above ensures that it does not
  // cut into the picture.
  for (int x = 0; x < width; ++x) face.Set(x, 0, outline), face.Set(x, height - 1, outline);
  for (int y = 0; y < height; ++y) face.Set(0, y, outline), face.Set(width - 1, y, outline);
  const IndexedImage before = face;
  // The first pixel inside the frame.
  std::vector<Pixel> todo{{1, 1}};
  std::vector<uint8_t> seen(face.attributes.size(), 0);
  while (!todo.empty()) {
    auto [x, y] = todo.back();
    todo.pop_back();
    if (x < 0 || y < 0 || x >= width || y >= height) continue;
    const size_t index = static_cast<size_t>(y) * width + x;
    // Only the outline attribute stops the fill; every other colour is painted over. The seen
    // marks are needed because a filled pixel is not outline either and would be visited again
    // without end.
    if (seen[index] || face.At(x, y) == outline) continue;
    seen[index] = 1;
    face.Set(x, y, fill);
    todo.insert(todo.end(), {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}});
  }
  for (int y = 0; y < picture->height; ++y) {
    for (int x = 0; x < picture->width; ++x) {
      const uint8_t drawn = picture->At(x, y);
      // Pixels of 0 are background and may be filled. With outline 5 and fill 2, a 15 that is not
      // enclosed by 5 turns into 2 and is reported.
      if (drawn != 0 && face.At(px + x, py + y) != drawn) {
        checker.Complain(name, "is flooded by the face fill at picture pixel " + PixelText({x, y}) +
                                   ": enclose it in attribute " + Number(outline));
        return;
      }
    }
  }
}

void CheckWinPicture(Checker& checker) {
  constexpr std::string_view kName = "congrts.s16";
  const IndexedImage* picture = checker.Find(kName);
  if (!picture) return;
  // From 202, 225 there is room for 438 x 255 pixels.
  if (kWinPictureX + picture->width > kScreenWidth ||
      kWinPictureY + picture->height > kScreenHeight) {
    checker.Complain(kName, "reaches off the screen from (" + Number(kWinPictureX) + ", " +
                                Number(kWinPictureY) + ")");
  }
  // The table behind it turns white, yellow, olive and black; the colours the player
  // sets, grey and black would vanish or change on the way.
  const std::set<uint8_t> allowed{0, 6, 9, 10, 11, 12, 13, 15};
  bool visible = false;
  for (uint8_t attribute : picture->attributes) {
    if (!allowed.contains(attribute)) {
      checker.Complain(kName, "uses attribute " + Number(attribute) +
                                  ", which does not stay visible while the table fades");
      return;
    }
    // Attribute 0 is allowed as background but does not count as visible, so a picture made of
    // nothing else is reported below.
    visible = visible || attribute != 0;
  }
  if (!visible) checker.Complain(kName, "shows nothing");
}

}  // namespace

// The order of the calls is the order of the messages. CheckCapacities comes first, so missing
// listed files head the result; later lookups repeat the same words and are dropped as duplicates
// at the end. An empty result means that no check complained.
std::vector<std::string> CheckSpriteSet(const SpriteImages& images) {
  Checker checker(images);
  CheckCapacities(checker, images);
  CheckBases(checker);
  CheckLabels(checker);
  CheckPips(checker);
  CheckCourtPictures(checker);
  // The two button pictures share the same box and position and differ in outline and fill: 5 and
  // 2 for the first, 4 and 0 for the second.
  CheckDealPicture(checker, "dealtext.s16", 5, 2);
  CheckDealPicture(checker, "dealtxhi.s16", 4, 0);
  CheckWinPicture(checker);
  return checker.TakeErrors();
}

}  // namespace twofold::sprite
