/*
 * Turns presented frames into RGBA pixels at the viewport's size and hands the changed rectangle
 * to the canvas. A changed page or a resize scales the whole page anew and draws the arrow on top;
 * otherwise the pixels saved under the arrow are put back, and it is drawn again at its new place.
 * Those saved pixels fit only the scaling they were taken from, so each rescale must forget the
 * arrow before another is drawn.
 */
#include "host/web/web_screen.h"

#include <algorithm>
#include <cstring>

#include "host/web/web_bridge.h"

namespace twofold {

namespace {

// Room for the pointer's arrow, in page pixels from its hot spot.
constexpr int kArrowBoxWidth = 16;
constexpr int kArrowBoxHeight = 24;

// Red 1, green 2, blue 3 give 0xFF030201, which lies in memory as the bytes 1, 2, 3, 255.
uint32_t Rgba(uint8_t red, uint8_t green, uint8_t blue) {
  // The canvas reads bytes in the order R, G, B, A; wasm memory is little-endian.
  return static_cast<uint32_t>(red) | static_cast<uint32_t>(green) << 8 |
         static_cast<uint32_t>(blue) << 16 | 0xFF000000u;
}

PixelTable TableOf(const std::array<Rgb6, kAttributeCount>& palette) {
  PixelTable table{};
  for (size_t i = 0; i < table.size(); ++i) {
    table[i] =
        Rgba(Level6To8(palette[i].red), Level6To8(palette[i].green), Level6To8(palette[i].blue));
  }
  return table;
}

// The viewport as its own buffer sees it: the page's rectangle from (0, 0).
PageViewport InBuffer(PageViewport viewport) {
  // The pixel buffer leaves out the bars around the page, so only Show needs the real left and
  // top.
  viewport.left = 0;
  viewport.top = 0;
  return viewport;
}

}  // namespace

void WebScreen::Resize(int drawableWidth, int drawableHeight, ScaleMode mode) {
  drawableWidth_ = std::max(1, drawableWidth);
  drawableHeight_ = std::max(1, drawableHeight);
  mode_ = mode;
  viewport_ = FitPage(drawableWidth_, drawableHeight_, mode_);
  pixels_.assign(static_cast<size_t>(viewport_.width) * viewport_.height * 4, 0);
  arrow_ = {};
  if (attributes_.empty()) return;  // nothing presented yet
  ScaleWholePage();
  DrawArrow();
  Show({0, 0, viewport_.width, viewport_.height});
}

void WebScreen::ShowArrow(bool shown) {
  if (shown == arrowAllowed_) return;
  arrowAllowed_ = shown;
  if (!attributes_.empty()) RedrawArrow();
}

void WebScreen::RedrawArrow() {
  // Copied first, because PutBackUnderArrow clears arrow_.
  const Arrow before = arrow_;
  PutBackUnderArrow();
  DrawArrow();
  if (!before.drawn && !arrow_.drawn) return;
  // The same arrow at the same place has left the buffer as it was, so the canvas needs nothing.
  if (before.drawn == arrow_.drawn && before.x == arrow_.x && before.y == arrow_.y) return;
  const Rect old = ArrowRect(before);
  const Rect now = ArrowRect(arrow_);
  if (!before.drawn) return Show(now);
  if (!arrow_.drawn) return Show(old);
  // One rectangle spans both places: columns 10 to 26 and 14 to 30 become 10 to 30.
  Show({std::min(old.left, now.left), std::min(old.top, now.top), std::max(old.right, now.right),
        std::max(old.bottom, now.bottom)});
}

bool WebScreen::SamePage(const Frame& frame) const {
  // The sizes are compared first because std::equal reads as many elements of the second range as
  // the first one has.
  return attributes_.size() == frame.attributes.size() &&
         std::equal(frame.attributes.begin(), frame.attributes.end(), attributes_.begin()) &&
         frame.palette.size() == palette_.size() &&
         std::equal(frame.palette.begin(), frame.palette.end(), palette_.begin());
}

void WebScreen::Present(const Frame& frame) {
  pointerVisible_ = frame.pointerVisible;
  pointerX_ = frame.pointerX;
  pointerY_ = frame.pointerY;
  // Until a canvas size is known, one of the page's own size stands in. No page is kept yet, so
  // this Resize shows nothing.
  if (pixels_.empty()) Resize(kPageWidth, kPageHeight, mode_);
  // A frame with too few pixels or colours leaves the last page standing, but its pointer still
  // takes effect.
  const bool wholePage = frame.attributes.size() >= static_cast<size_t>(kPageWidth * kPageHeight) &&
                         frame.palette.size() >= static_cast<size_t>(kAttributeCount);
  if (wholePage && !SamePage(frame)) {
    attributes_.assign(frame.attributes.begin(), frame.attributes.end());
    std::copy_n(frame.palette.begin(), kAttributeCount, palette_.begin());
    ScaleWholePage();
    DrawArrow();
    Show({0, 0, viewport_.width, viewport_.height});
    return;
  }
  // Only the pointer moved: the pixels under its old and new places.
  if (!attributes_.empty()) RedrawArrow();
}

void WebScreen::ScaleWholePage() {
  const PageViewport viewport = InBuffer(viewport_);
  const PixelTarget target{pixels_.data(), viewport.width * 4, viewport.width, viewport.height, 4};
  ScalePage(attributes_, TableOf(palette_), target, viewport);
  arrow_ = {};
}

WebScreen::Rect WebScreen::ArrowRect(const Arrow& arrow) const {
  if (!arrow.drawn) return {};
  const PageViewport viewport = InBuffer(viewport_);
  // The box is cut at the page's edge: an arrow five columns from the right covers 5 columns, not
  // 16.
  return {PageColumnStart(viewport, arrow.x), PageRowStart(viewport, arrow.y),
          PageColumnStart(viewport, std::min(arrow.x + kArrowBoxWidth, kPageWidth)),
          PageRowStart(viewport, std::min(arrow.y + kArrowBoxHeight, kPageHeight))};
}

void WebScreen::CopyUnderArrow(const Rect& rect, bool save) {
  const size_t rowBytes = static_cast<size_t>(viewport_.width) * 4;
  const size_t width = static_cast<size_t>(rect.right - rect.left) * 4;
  // Rows are kept packed, without the buffer's stride, so putting back needs the same rectangle as
  // the save.
  if (save) under_.resize(width * static_cast<size_t>(rect.bottom - rect.top));
  for (int row = rect.top; row < rect.bottom; ++row) {
    uint8_t* onPage = pixels_.data() + row * rowBytes + static_cast<size_t>(rect.left) * 4;
    uint8_t* kept = under_.data() + static_cast<size_t>(row - rect.top) * width;
    if (save) {
      std::memcpy(kept, onPage, width);
    } else {
      std::memcpy(onPage, kept, width);
    }
  }
}

void WebScreen::PutBackUnderArrow() {
  if (arrow_.drawn) CopyUnderArrow(ArrowRect(arrow_), false);
  arrow_ = {};
}

void WebScreen::DrawArrow() {
  arrow_ = {};
  if (!pointerVisible_ || !arrowAllowed_) return;
  // A pointer beyond the page is drawn at its edge, which keeps the saved rectangle inside the
  // buffer. arrow_ keeps the clamped place, so moves further out count as no move.
  const int x = std::clamp(pointerX_, 0, kPageWidth - 1);
  const int y = std::clamp(pointerY_, 0, kPageHeight - 1);
  const PageViewport viewport = InBuffer(viewport_);
  arrow_ = {true, x, y};
  // Must come before the drawing, or the arrow's own pixels would be saved as page.
  CopyUnderArrow(ArrowRect(arrow_), true);
  const PixelTarget target{pixels_.data(), viewport.width * 4, viewport.width, viewport.height, 4};
  DrawPointerArrow(target, viewport, x, y, Rgba(0, 0, 0), Rgba(255, 255, 255));
}

void WebScreen::Show(const Rect& dirty) {
  const bool arrow = arrow_.drawn;
  twofold_show_canvas(pixels_.data(), viewport_.width, viewport_.height, viewport_.left,
                      viewport_.top, dirty.left, dirty.top, dirty.right - dirty.left,
                      dirty.bottom - dirty.top, arrow ? 1 : 0, arrow_.x, arrow_.y);
}

const std::vector<uint8_t>& WebScreen::PageRgba() {
  // Zeros, transparent black, are the result until a first page is presented. The arrow is never
  // drawn here.
  pageRgba_.assign(static_cast<size_t>(kPageWidth) * kPageHeight * 4, 0);
  if (attributes_.empty()) return pageRgba_;
  const PixelTarget target{pageRgba_.data(), kPageWidth * 4, kPageWidth, kPageHeight, 4};
  ScalePage(attributes_, TableOf(palette_), target, PageViewport{});
  return pageRgba_;
}

PagePoint WebScreen::PagePointAt(int drawableX, int drawableY) const {
  // Positions arrive in device pixels already, so the canvas size serves as both window and
  // drawable size.
  return PagePointFromWindow(drawableX, drawableY, drawableWidth_, drawableHeight_, drawableWidth_,
                             drawableHeight_, mode_);
}

}  // namespace twofold
