// Pictures the game draws by code, held against approved PNGs in tests/data/approved/.
// A channel may differ by 1 in a few pixels (float noise between builds), no more: one
// pixel in a hundred off by one is a colour that changed.
//
// To approve new pictures, run the tests with GT_APPROVE=1: every picture checked is written
// as its approved PNG and the check passes. Look at them before committing.
// On a mismatch the picture drawn is written under the build folder, in
// approval-failures/NAME.png, and the failure names that file.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace eng {
class Image;
}

::testing::AssertionResult matchesApproved(const eng::Image& picture, const std::string& name);
