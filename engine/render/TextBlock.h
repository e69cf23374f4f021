// What world text and interface labels share: the text and its style, the nine-way
// alignment, and the measuring that layout needs. Measuring and drawing glyphs belong to the
// backend; it installs a TextMeasurer, and without one measuring gives an estimate.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace eng {

class Props;

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

// "UpperLeft" … "LowerRight"; nothing for another name.
std::optional<TextAnchor> parseTextAnchor(std::string_view name);
// 0 left, 0.5 centre, 1 right.
float anchorX(TextAnchor anchor);
// 0 bottom, 0.5 middle, 1 top.
float anchorY(TextAnchor anchor);

// The text and its style. UTF-8; "\n" breaks lines.
struct TextBlock {
  std::string text;
  int fontSize = 24;
  bool bold = false;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  // Break lines at spaces to stay within the width of the box.
  bool wrap = false;
  // A copy of the text drawn first, offset (x right, y up) and in its own colour.
  bool shadow = false;
  Vec2 shadowOffset{1.0f, -1.0f};
  Color shadowColor{0.0f, 0.0f, 0.0f, 0.5f};
};

// Reads "text", "fontSize", "bold", "alignment" (a TextAnchor name), "wrap", "shadow",
// "shadowOffset" and "shadowColor" from template settings.
void readTextBlock(TextBlock& block, const Props& props);

class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  // Size of the text at fontSize pixels; wrapWidth <= 0 keeps every line whole.
  virtual Vec2 measure(std::string_view text, int fontSize, bool bold, float wrapWidth) = 0;
};

// Not owned; nullptr goes back to the estimate.
void setTextMeasurer(TextMeasurer* measurer);
TextMeasurer* textMeasurer();
Vec2 measureText(std::string_view text, int fontSize, bool bold, float wrapWidth);
// Used when no measurer is installed: a fixed advance per character, word-wise wrapping.
Vec2 estimateText(std::string_view text, int fontSize, float wrapWidth);

}  // namespace eng
