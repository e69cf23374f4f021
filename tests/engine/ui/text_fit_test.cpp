// Best fit of interface labels: the largest size from the minimum up to the set size at
// which the text stays inside its box, measured here by a font of fixed proportions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/TextBlock.h"
#include "engine/ui/Text.h"

namespace {

// Every character half the size wide, every line the size high; wrapping breaks anywhere.
class HalfWidthFont : public eng::TextMeasurer {
 public:
  eng::Vec2 measure(std::string_view text, int fontSize, bool, float wrapWidth) override {
    ++calls;
    const float width = static_cast<float>(text.size()) * static_cast<float>(fontSize) * 0.5f;
    if (wrapWidth <= 0.0f || width <= wrapWidth) return {width, static_cast<float>(fontSize)};
    const float perLine = std::max(1.0f, std::floor(wrapWidth / (static_cast<float>(fontSize) * 0.5f)));
    const float lines = std::ceil(static_cast<float>(text.size()) / perLine);
    return {perLine * static_cast<float>(fontSize) * 0.5f, lines * static_cast<float>(fontSize)};
  }
  int calls = 0;
};

class TextFit : public ::testing::Test {
 protected:
  void SetUp() override { eng::setTextMeasurer(&font); }
  void TearDown() override { eng::setTextMeasurer(nullptr); }

  static void setUp(eng::ui::Text& t, const std::string& text, bool bestFit = true) {
    t.text = text;
    t.fontSize = 24;
    t.minFontSize = 12;
    t.bestFit = bestFit;
  }

  HalfWidthFont font;
};

TEST_F(TextFit, LargestSizeThatFitsBetweenTheMinimumAndTheSetSize) {
  struct Case {
    const char* what;
    const char* text;
    eng::Vec2 box;
    float pixelsPerUnit;
    int expected;
  };
  // Eight characters are 4 x size wide.
  const Case cases[] = {
      {"fits at the set size", "abcdefgh", {100, 40}, 1.0f, 24},
      {"exactly the set size", "abcdefgh", {96, 24}, 1.0f, 24},
      {"one pixel short", "abcdefgh", {95, 40}, 1.0f, 23},
      {"shrinks to the width", "abcdefgh", {80, 40}, 1.0f, 20},
      {"never below the minimum", "abcdefgh", {40, 40}, 1.0f, 12},
      {"shrinks to the height", "ab", {100, 15}, 1.0f, 15},
      {"in screen pixels on a scaled canvas", "abcdefgh", {100, 80}, 2.0f, 25},
  };
  for (const Case& c : cases) {
    eng::ui::Text t;
    setUp(t, c.text);
    EXPECT_EQ(t.drawnPixelSize(c.box, c.pixelsPerUnit), c.expected) << c.what;
  }
}

TEST_F(TextFit, WithoutBestFitTheSetSizeStands) {
  eng::ui::Text t;
  setUp(t, "abcdefgh", false);
  EXPECT_EQ(t.drawnPixelSize({40, 10}, 1.0f), 24);
  EXPECT_EQ(t.drawnPixelSize({40, 10}, 1.5f), 36);
}

TEST_F(TextFit, WrappedTextTakesLinesBeforeItShrinks) {
  // 16 characters: at 24 they need 192 wide; in 100 they make 2 lines of 8 (48 high).
  eng::ui::Text t;
  setUp(t, "abcdefghijklmnop");
  t.wrap = true;
  EXPECT_EQ(t.drawnPixelSize({100, 80}, 1.0f), 24);
  EXPECT_EQ(t.drawnSize({100, 80}, 1.0f).y, 48.0f);
  // At 22 two lines are 44 high, at 21 they are 42, at 20 they are 40.
  EXPECT_EQ(t.drawnPixelSize({100, 42}, 1.0f), 21);
  EXPECT_EQ(t.drawnPixelSize({100, 41}, 1.0f), 20);
}

TEST_F(TextFit, AnUnchangedLabelIsNotMeasuredAgain) {
  eng::ui::Text t;
  setUp(t, "abcdefgh");
  EXPECT_EQ(t.drawnPixelSize({80, 40}, 1.0f), 20);
  const int calls = font.calls;
  EXPECT_EQ(t.drawnPixelSize({80, 40}, 1.0f), 20);
  EXPECT_EQ(font.calls, calls);
  t.text = "abcd";
  EXPECT_EQ(t.drawnPixelSize({80, 40}, 1.0f), 24);
}

}  // namespace
