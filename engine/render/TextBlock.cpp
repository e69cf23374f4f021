/*
 * Handles text style settings, alignment arithmetic and text measuring. measureText passes the
 * work to the installed TextMeasurer, or to estimateText when there is none, so layout works
 * without a backend. The estimate counts characters at a fixed advance and ignores bold.
 */
#include "engine/render/TextBlock.h"

#include <algorithm>
#include <array>

#include "engine/core/Log.h"
#include "engine/resources/Props.h"

namespace eng {
namespace {

// Must keep the order of TextAnchor, because parseTextAnchor casts the position found here to the
// enum.
constexpr std::array<std::string_view, 9> kAnchorNames = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                                          "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                          "LowerLeft",  "LowerCenter",  "LowerRight"};

// DejaVu Sans averages a little over half its size per character and a line of 1.17.
constexpr float kAdvance = 0.55f;
constexpr float kLineHeight = 1.17f;

// Returns a reference to the one shared pointer, so the setter and the getter use the same slot.
TextMeasurer*& installed() {
  static TextMeasurer* measurer = nullptr;
  return measurer;
}

size_t codePoints(std::string_view s) {
  // Skips UTF-8 continuation bytes (10xxxxxx), so a two-byte "é" counts as one.
  return static_cast<size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

}  // namespace

std::optional<TextAnchor> parseTextAnchor(std::string_view name) {
  auto it = std::find(kAnchorNames.begin(), kAnchorNames.end(), name);
  if (it == kAnchorNames.end()) return std::nullopt;
  return static_cast<TextAnchor>(it - kAnchorNames.begin());
}

// The enum runs row by row in threes: LowerCenter is 7, so 7 % 3 = 1 gives x 0.5, and 7 / 3 = 2
// gives y 0.
float anchorX(TextAnchor a) { return static_cast<float>(static_cast<int>(a) % 3) * 0.5f; }
float anchorY(TextAnchor a) { return 1.0f - static_cast<float>(static_cast<int>(a) / 3) * 0.5f; }

void setTextMeasurer(TextMeasurer* measurer) { installed() = measurer; }
TextMeasurer* textMeasurer() { return installed(); }

Vec2 measureText(std::string_view text, int fontSize, bool bold, float wrapWidth) {
  if (TextMeasurer* m = installed()) return m->measure(text, fontSize, bold, wrapWidth);
  return estimateText(text, fontSize, wrapWidth);
}

Vec2 estimateText(std::string_view text, int fontSize, float wrapWidth) {
  float advance = kAdvance * static_cast<float>(fontSize);
  float widest = 0.0f;
  int lines = 0;
  size_t start = 0;
  // The <= lets empty text count as one line and a trailing newline add an empty one.
  while (start <= text.size()) {
    size_t end = std::min(text.find('\n', start), text.size());
    std::string_view line = text.substr(start, end - start);
    float width = advance * static_cast<float>(codePoints(line));
    if (wrapWidth > 0.0f && width > wrapWidth) {
      // Greedy word wrap on the fixed advance.
      float current = 0.0f;
      int rows = 1;
      size_t word = 0;
      while (word < line.size()) {
        size_t space = std::min(line.find(' ', word), line.size());
        float w = advance * static_cast<float>(codePoints(line.substr(word, space - word)));
        float withSpace = current > 0.0f ? current + advance + w : w;
        // At font size 20 the advance is 11. Wrapping "aaa bbb cc" at 80, the first two words take
        // 33 + 11 + 33 = 77 and fit; adding "cc" would make 110, so it starts a second row. The
        // result is 77 by 46.8. A single word wider than the limit is not split, so the width can
        // exceed wrapWidth.
        if (current > 0.0f && withSpace > wrapWidth) {
          widest = std::max(widest, current);
          ++rows;
          current = w;
        } else {
          current = withSpace;
        }
        word = space + 1;
      }
      widest = std::max(widest, current);
      lines += rows;
    } else {
      widest = std::max(widest, width);
      ++lines;
    }
    start = end + 1;
  }
  return {widest, static_cast<float>(lines) * kLineHeight * static_cast<float>(fontSize)};
}

void readTextBlock(TextBlock& t, const Props& p) {
  t.text = p.getString("text", t.text);
  t.fontSize = p.getInt("fontSize", t.fontSize);
  t.bold = p.getBool("bold", t.bold);
  if (p.has("alignment")) {
    std::string name = p.getString("alignment", "");
    // An unknown name leaves the current alignment unchanged.
    if (auto a = parseTextAnchor(name))
      t.alignment = *a;
    else
      Log::warning("Text: unknown alignment \"" + name + "\"");
  }
  t.wrap = p.getBool("wrap", t.wrap);
  t.shadow = p.getBool("shadow", t.shadow);
  t.shadowOffset = p.getVec2("shadowOffset", t.shadowOffset);
  t.shadowColor = p.getColor("shadowColor", t.shadowColor);
}

}  // namespace eng
