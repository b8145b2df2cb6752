/*
 * Either writes the drawing as the new golden or reads the stored one and counts the pixels that
 * differ. The drawing is kept on disk only when that count is above zero.
 */
#include "tests/support/golden.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace twofold::testing {

void ExpectMatchesGolden(const std::string& name, const RgbImage& actual) {
  const std::filesystem::path golden =
      std::filesystem::path(TWOFOLD_SOURCE_DIR) / "tests" / "golden" / name;
  const char* update = std::getenv("TWOFOLD_UPDATE_GOLDEN");
  if (update && std::string(update) == "1") {
    ASSERT_TRUE(WritePng(golden.string(), actual));
    // Marks the test as skipped but returns from this function only; the caller's next statements
    // still run.
    GTEST_SKIP() << "wrote " << golden;
  }
  const auto expected = ReadPng(golden.string());
  ASSERT_TRUE(expected) << golden << " is missing; run with TWOFOLD_UPDATE_GOLDEN=1";
  // Both sizes must agree first, because the loop below walks the two pictures with one index.
  ASSERT_EQ(expected->width, actual.width);
  ASSERT_EQ(expected->height, actual.height);
  size_t differing = 0;
  for (size_t i = 0; i < actual.rgb.size(); i += 3) {
    // A pixel counts once however many of its channels differ: (1,2,3) against (1,5,9) adds 1.
    differing += !std::equal(actual.rgb.begin() + static_cast<std::ptrdiff_t>(i),
                             actual.rgb.begin() + static_cast<std::ptrdiff_t>(i + 3),
                             expected->rgb.begin() + static_cast<std::ptrdiff_t>(i));
  }
  if (differing > 0) {
    const std::filesystem::path dir = BuildDirectory() / "golden-actual";
    std::filesystem::create_directories(dir);
    WritePng((dir / name).string(), actual);
    ADD_FAILURE() << differing << " pixels differ from " << golden << "; the drawing is in "
                  << (dir / name);
  }
}

}  // namespace twofold::testing
