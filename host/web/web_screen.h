// What the page's canvas shows: the page scaled to the canvas's device pixels by the
// desktop's policy (the largest whole scale, or sharp scaling where a larger 4:3
// rectangle fits), with the pointer's arrow drawn over it, covering the same blocks. A
// pointer that only moved redraws the few pixels under its old and new places.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "host/host.h"
#include "host/output/page_scaler.h"
#include "host/policy/page_viewport.h"

namespace twofold {

class WebScreen {
 public:
  // The canvas, in device pixels; the page is fitted into it again.
  void Resize(int drawableWidth, int drawableHeight, ScaleMode mode);
  // Whether the host draws the arrow at all where the mouse driver shows it (not after
  // a touch: a finger needs no arrow left where it lifted).
  void ShowArrow(bool shown);
  // The program's frame: shown when the page, the registers or the arrow changed.
  void Present(const Frame& frame);

  // The page at one pixel a page pixel, RGBA, for the tests' trace.
  const std::vector<uint8_t>& PageRgba();
  // The drawable pixel under a position given in drawable pixels: the page pixel it
  // shows, or on the bars the nearest page edge.
  PagePoint PagePointAt(int drawableX, int drawableY) const;

 private:
  struct Arrow {
    bool drawn = false;
    int x = 0;
    int y = 0;
  };
  struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
  };

  bool SamePage(const Frame& frame) const;
  void ScaleWholePage();
  Rect ArrowRect(const Arrow& arrow) const;
  // Keeps the page's pixels where the arrow goes (save), or puts them back.
  void CopyUnderArrow(const Rect& rect, bool save);
  void PutBackUnderArrow();
  void DrawArrow();
  // The arrow drawn again where the program and the host now want it, if anywhere.
  void RedrawArrow();
  // Hands the pixels of `dirty` (the viewport's own coordinates) to the canvas.
  void Show(const Rect& dirty);

  int drawableWidth_ = 0;
  int drawableHeight_ = 0;
  ScaleMode mode_ = ScaleMode::Sharp;
  PageViewport viewport_{};
  bool arrowAllowed_ = true;
  // What the program last presented.
  std::vector<uint8_t> attributes_;
  std::array<Rgb6, kAttributeCount> palette_{};
  bool pointerVisible_ = false;
  int pointerX_ = 0;
  int pointerY_ = 0;
  // The page in the viewport's pixels with the arrow, and the page's pixels under it.
  std::vector<uint8_t> pixels_;
  std::vector<uint8_t> under_;
  Arrow arrow_{};
  std::vector<uint8_t> pageRgba_;
};

}  // namespace twofold
