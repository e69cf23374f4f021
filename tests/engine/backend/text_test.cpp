// Line breaking, measuring and the fall-back when a font file cannot be read.
#include <gtest/gtest.h>

#include "engine/backend/headless/SoftRaster.h"
#include "engine/backend/sdl/TextRasterizer.h"
#include "engine/platform/log_capture.h"

namespace {

using eng::TextRasterizer;

class TextTest : public ::testing::Test {
 protected:
  eng::SoftRaster sink_{64, 64};
};

TEST_F(TextTest, WrapsAtSpacesWithinTheWidth) {
  TextRasterizer text(sink_);
  const char* sentence = "You need 3 artifacts to cross this border";
  float oneLine = text.measure(sentence, 20, false, 0).x;
  float width = oneLine / 2.5f;
  std::vector<std::string> lines = text.lines(sentence, 20, false, width);
  EXPECT_GE(lines.size(), 3u);
  std::string joined;
  for (const std::string& l : lines) {
    EXPECT_LE(text.measure(l, 20, false, 0).x, width) << l;
    joined += (joined.empty() ? "" : " ") + l;
  }
  EXPECT_EQ(joined, sentence);
  // Line breaks stay; a word wider than the box keeps its own line.
  EXPECT_EQ(text.lines("Good!\n30 resources", 20, false, 0), (std::vector<std::string>{"Good!", "30 resources"}));
  EXPECT_EQ(text.lines("a Antidisestablishment b", 20, false, 30).size(), 3u);
  // More lines, more height; Cyrillic has width.
  eng::Vec2 one = text.measure("Хорошо", 20, false, 0), two = text.measure("Хорошо\nХорошо", 20, false, 0);
  EXPECT_GT(one.x, 40);
  EXPECT_EQ(two.x, one.x);
  EXPECT_GT(two.y, 1.8f * one.y);
}

TEST_F(TextTest, UnreadableFontLogsOnceAndDrawsNothing) {
  test::LogCapture log;
  TextRasterizer broken(sink_, "/nonexistent/font.ttf", eng::kBoldFontPath);
  EXPECT_EQ(broken.render("OK", 20, false, 0, 0), nullptr);
  EXPECT_EQ(broken.render("OK", 24, false, 0, 0), nullptr);
  eng::Vec2 estimate = broken.measure("OK", 20, false, 0);
  EXPECT_EQ(estimate, eng::estimateText("OK", 20, 0));
  EXPECT_NE(broken.render("OK", 20, true, 0, 0), nullptr);  // the bold face is fine
  EXPECT_EQ(log.lines().size(), 1u);

  TextRasterizer noBold(sink_, eng::kRegularFontPath, "/nonexistent/bold.ttf");
  EXPECT_NE(noBold.render("OK", 20, true, 0, 0), nullptr);  // falls back to the regular face
  EXPECT_EQ(log.lines().size(), 2u);
}

TEST_F(TextTest, TextTooBigToDrawFailsOnceQuietly) {
  test::LogCapture log;
  TextRasterizer text(sink_);
  std::string huge(20000, 'W');  // wider than any surface SDL makes
  for (int frame = 0; frame < 3; ++frame) {
    EXPECT_EQ(text.render(huge, 200, false, 0, 0), nullptr);
    text.endFrame();
  }
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_NE(text.render("fine", 200, false, 0, 0), nullptr);
}

}  // namespace
