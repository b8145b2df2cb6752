// twofold_icon DIRECTORY [SIZE ...]
//
// Writes the game's icon as DIRECTORY/SIZExSIZE/twofold.png for the sizes given (each a
// whole multiple of 32), by default those a desktop's icon theme looks for; the web
// app's manifest names two more. The 32-pixel picture is widened by whole pixels, so the
// larger icons stay as crisp as the game's own screen.
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "host/output/icon_picture.h"

namespace {

// Main divides these by kIconSize without going through ScaleOfSize, so each must be a whole
// multiple of it; a remainder would be dropped and a smaller icon written.
constexpr int kDefaultSizes[] = {32, 64, 128, 256};
// With the 32-pixel picture this allows sides up to 2048, for which IconRgba fills a buffer of 16
// MiB.
constexpr int kLargestScale = 64;

struct FileCloser {
  void operator()(std::FILE* file) const {
    if (file) std::fclose(file);
  }
};

// The rows are read straight out of rgba with no length check, so it must hold size * size * 4
// bytes, as IconRgba returns.
bool WriteRgbaPng(const std::string& path, int size, const std::vector<uint8_t>& rgba) {
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  // An error in a later libpng call jumps back here with a nonzero value, so this one branch frees
  // the structs for every such failure. The file was opened before the jump point, and its closer
  // runs on return.
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return false;
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, size, size, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < size; ++y) {
    png_write_row(png, rgba.data() + static_cast<size_t>(y) * size * 4);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // FileCloser ignores what fclose returns, so flushing here is what lets a late write error reach
  // the caller.
  return std::fflush(file.get()) == 0;
}

std::vector<uint8_t> IconRgba(int scale) {
  const int size = twofold::kIconSize * scale;
  std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Integer division repeats each source pixel over a scale by scale block: at scale 2, x of 0
      // and 1 both read column 0.
      const uint32_t argb = twofold::IconPixelArgb(x / scale, y / scale);
      uint8_t* out = &rgba[(static_cast<size_t>(y) * size + x) * 4];
      // PNG wants the bytes as red, green, blue, alpha, while the packed value has alpha on top.
      out[0] = static_cast<uint8_t>(argb >> 16);
      out[1] = static_cast<uint8_t>(argb >> 8);
      out[2] = static_cast<uint8_t>(argb);
      out[3] = static_cast<uint8_t>(argb >> 24);
    }
  }
  return rgba;
}

// A size the picture widens to by whole pixels; 0 for anything else.
int ScaleOfSize(const char* text) {
  char* end = nullptr;
  const long size = std::strtol(text, &end, 10);
  // Text without digits or with a tail, such as 64px, gives 0, and so does 48, which leaves 16
  // over.
  if (end == text || *end != '\0' || size <= 0 || size % twofold::kIconSize != 0) return 0;
  const long scale = size / twofold::kIconSize;
  // The limit is checked while the value is still a long, so the cast cannot cut it.
  return scale <= kLargestScale ? static_cast<int>(scale) : 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: twofold_icon DIRECTORY [SIZE ...]\n");
    return 2;
  }
  std::vector<int> scales;
  // All sizes are checked before the first file is written, so a bad one leaves nothing behind.
  for (int i = 2; i < argc; ++i) {
    const int scale = ScaleOfSize(argv[i]);
    if (scale == 0) {
      std::fprintf(stderr, "twofold_icon: %s is not a whole multiple of %d pixels\n", argv[i],
                   twofold::kIconSize);
      return 2;
    }
    scales.push_back(scale);
  }
  if (scales.empty()) {
    for (const int size : kDefaultSizes) scales.push_back(size / twofold::kIconSize);
  }
  for (const int scale : scales) {
    const int size = twofold::kIconSize * scale;
    const std::string name = std::to_string(size) + "x" + std::to_string(size);
    const std::filesystem::path directory = std::filesystem::path(argv[1]) / name;
    std::error_code error;
    // A directory that already exists is no error, so icons can be written again in place.
    std::filesystem::create_directories(directory, error);
    const std::string path = (directory / "twofold.png").string();
    if (error || !WriteRgbaPng(path, size, IconRgba(scale))) {
      std::fprintf(stderr, "twofold_icon: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
