/*
 * Compares a drawn picture with its stored PNG pixel by pixel and turns the outcome into a gtest
 * assertion result. In approving mode nothing is compared: the picture replaces the stored PNG,
 * and the result depends only on whether that write worked. Otherwise a missing PNG, a different
 * size or too many differing pixels fails the check, and each of these failures also saves the
 * drawn picture and puts its path in the message.
 */
#include "support/Approved.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "engine/resources/Image.h"

namespace {

bool approving() {
  const char* flag = std::getenv("GT_APPROVE");
  // Only the exact value "1" turns approving on; with the variable unset, empty or "true" the
  // comparison still runs.
  return flag && std::string(flag) == "1";
}

std::string approvedPath(const std::string& name) {
  return std::string(GT_TESTS_DATA_DIR) + "/approved/" + name + ".png";
}

// Where a person can look at what was drawn.
std::string writeActual(const eng::Image& picture, const std::string& name) {
  const std::filesystem::path dir = std::filesystem::path(GT_TESTS_OUT_DIR) / "approval-failures";
  // With an error code a folder that cannot be created does not throw here; the save below then
  // fails, and its message takes the place of the path.
  std::error_code ignored;
  std::filesystem::create_directories(dir, ignored);
  const std::string path = (dir / (name + ".png")).string();
  return eng::savePngFile(path, picture) ? path : "(could not write " + path + ")";
}

}  // namespace

::testing::AssertionResult matchesApproved(const eng::Image& picture, const std::string& name) {
  const std::string path = approvedPath(name);
  if (approving()) {
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    if (eng::savePngFile(path, picture)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "could not write " << path;
  }
  const std::optional<eng::Image> approved = eng::loadPngFile(path);
  if (!approved)
    return ::testing::AssertionFailure() << name << ": no approved picture at " << path
                                         << " (GT_APPROVE=1 writes it); drawn: " << writeActual(picture, name);
  // The loop below reads both pictures at the same x and y, so the sizes must match first.
  if (approved->width() != picture.width() || approved->height() != picture.height())
    return ::testing::AssertionFailure() << name << " is " << picture.width() << " x " << picture.height()
                                         << ", approved " << approved->width() << " x " << approved->height()
                                         << "; drawn: " << writeActual(picture, name);
  int wrong = 0, offByOne = 0, firstX = -1, firstY = -1, worst = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      const eng::Color32 p = picture.getPixel32(x, y), q = approved->getPixel32(x, y);
      // The channel that differs most decides: (10, 20, 30, 255) against (10, 21, 27, 255) gives
      // 3, which counts as a wrong pixel.
      const int d = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b), std::abs(p.a - q.a)});
      if (d == 0) continue;
      if (d == 1) {
        ++offByOne;
        continue;
      }
      if (wrong++ == 0) {
        firstX = x;
        firstY = y;
      }
      worst = std::max(worst, d);
    }
  const int pixels = picture.width() * picture.height();
  // Of 2500 pixels, 25 may be a shade off and 26 may not. A single pixel off by 2 or more fails
  // whatever the share.
  if (wrong == 0 && offByOne * 100 <= pixels) return ::testing::AssertionSuccess();
  if (wrong == 0)
    return ::testing::AssertionFailure() << name << ": " << offByOne << " of " << pixels << " pixels a shade off from "
                                         << path << ": a colour changed; drawn: " << writeActual(picture, name);
  return ::testing::AssertionFailure() << name << ": " << wrong << " pixels differ from " << path << " (first at "
                                       << firstX << ", " << firstY << " from the bottom left, by up to " << worst
                                       << "); drawn: " << writeActual(picture, name);
}
