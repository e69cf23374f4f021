/*
 * Turns strings into white text textures and sizes, and caches both. render and measure each get a
 * font from font(), split the text with breakLines and store the result under a keyOf string, so
 * drawn and measured text break at the same places. Blocks carry the number of the frame that last
 * asked for them, and endFrame must run once per frame for the idle ones to be dropped. Measured
 * sizes do not age; their cache is emptied when full.
 */
#include "engine/backend/sdl/TextRasterizer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace eng {
namespace {

constexpr int kMinPixels = 1;
constexpr int kMaxPixels = 256;
constexpr uint64_t kIdleFrames = 120;
constexpr size_t kMaxMeasures = 4096;

int textWidth(TTF_Font* f, const std::string& s) {
  int w = 0, h = 0;
  if (s.empty() || TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return 0;
  return w;
}

// The wrap width is rounded to whole pixels and the alignment doubled to make 0, 1 or 2. "Hi" at
// 24 pixels, bold, wrap 200, centred gives "Hi", the separator, then "24b200/1".
std::string keyOf(std::string_view text, int px, bool bold, float wrap, float align) {
  std::string key(text);
  key += '\x1f';
  key += std::to_string(px) + (bold ? "b" : "r") + std::to_string(static_cast<int>(std::lround(wrap))) + "/" +
         std::to_string(static_cast<int>(align * 2.0f));
  return key;
}

}  // namespace

TextRasterizer::TextRasterizer(RenderSink& sink, std::string regularFont, std::string boldFont)
    : sink_(sink), paths_{std::move(regularFont), std::move(boldFont)} {
  ttfReady_ = TTF_Init() == 0;
  if (!ttfReady_) Log::error(std::string("Text is off, SDL_ttf did not start: ") + TTF_GetError());
}

TextRasterizer::~TextRasterizer() {
  // Fonts have to be closed while SDL_ttf is still running, and TTF_Quit may only balance a
  // TTF_Init that succeeded.
  for (auto& [key, f] : fonts_)
    if (f) TTF_CloseFont(f);
  if (ttfReady_) TTF_Quit();
}

TTF_Font* TextRasterizer::font(int pixelSize, bool bold) {
  if (!ttfReady_) return nullptr;
  pixelSize = std::clamp(pixelSize, kMinPixels, kMaxPixels);
  int face = bold ? 1 : 0;
  // One failed open rules the face out at every size. Bold then falls back to regular; regular has
  // no fallback, so the recursion goes one level deep at most.
  if (failed_[face]) return bold ? font(pixelSize, false) : nullptr;
  auto key = std::make_pair(pixelSize, bold);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  TTF_Font* f = TTF_OpenFont(paths_[face].c_str(), pixelSize);
  if (!f) {
    failed_[face] = true;
    Log::error("Cannot open font " + paths_[face] + ": " + TTF_GetError());
    return bold ? font(pixelSize, false) : nullptr;
  }
  fonts_.emplace(key, f);
  return f;
}

std::vector<std::string> TextRasterizer::breakLines(TTF_Font* f, std::string_view text, float wrapWidth) {
  std::vector<std::string> out;
  size_t start = 0;
  // The <= lets an empty text give one empty line and a trailing newline a last empty line: "a\n"
  // yields "a" and "". The result therefore has at least one entry, which the ls.size() - 1 in
  // measure and render relies on.
  while (start <= text.size()) {
    size_t end = std::min(text.find('\n', start), text.size());
    std::string_view paragraph = text.substr(start, end - start);
    if (wrapWidth <= 0.0f || static_cast<float>(textWidth(f, std::string(paragraph))) <= wrapWidth) {
      out.emplace_back(paragraph);
    } else {
      // Greedy at spaces; a word wider than the box stays whole on its own line.
      std::string line;
      size_t word = 0;
      while (word <= paragraph.size()) {
        size_t space = std::min(paragraph.find(' ', word), paragraph.size());
        std::string w(paragraph.substr(word, space - word));
        std::string candidate = line.empty() ? w : line + " " + w;
        // If "aa bb" fits but "aa bb cc" does not, "aa bb" is pushed and "cc" starts the next
        // line, which is pushed after the loop. The check for an empty line keeps an overlong
        // first word from pushing a blank line ahead of it.
        if (!line.empty() && static_cast<float>(textWidth(f, candidate)) > wrapWidth) {
          out.push_back(line);
          line = w;
        } else {
          line = candidate;
        }
        word = space + 1;
      }
      out.push_back(line);
    }
    start = end + 1;
  }
  return out;
}

std::vector<std::string> TextRasterizer::lines(std::string_view text, int pixelSize, bool bold, float wrapWidth) {
  TTF_Font* f = font(pixelSize, bold);
  return f ? breakLines(f, text, wrapWidth) : std::vector<std::string>{};
}

Vec2 TextRasterizer::measure(std::string_view text, int fontSize, bool bold, float wrapWidth) {
  TTF_Font* f = font(fontSize, bold);
  if (!f) return estimateText(text, fontSize, wrapWidth);
  // Alignment does not affect the size, so it is fixed at 0 in the key.
  std::string key = keyOf(text, fontSize, bold, wrapWidth, 0.0f);
  if (auto it = measures_.find(key); it != measures_.end()) return it->second;
  std::vector<std::string> ls = breakLines(f, text, wrapWidth);
  int widest = 0;
  for (const std::string& l : ls) widest = std::max(widest, textWidth(f, l));
  // The first line takes the full font height and each further one adds the line skip: height 20,
  // skip 22 and three lines give 64.
  int height = TTF_FontHeight(f) + TTF_FontLineSkip(f) * static_cast<int>(ls.size() - 1);
  Vec2 size{static_cast<float>(widest), static_cast<float>(height)};
  // Sizes are returned by value, so emptying the whole cache costs only measuring again.
  if (measures_.size() >= kMaxMeasures) measures_.clear();
  measures_.emplace(std::move(key), size);
  return size;
}

const TextRasterizer::Block* TextRasterizer::render(std::string_view text, int pixelSize, bool bold, float wrapWidth,
                                                    float hAlign) {
  if (text.empty()) return nullptr;
  TTF_Font* f = font(pixelSize, bold);
  if (!f) return nullptr;
  std::string key = keyOf(text, pixelSize, bold, wrapWidth, hAlign);
  if (auto it = blocks_.find(key); it != blocks_.end()) {
    // A hit renews a remembered failure as well, so a text that failed is tried again only after
    // it has gone unrequested long enough for endFrame to drop it.
    it->second.lastUsed = frame_;
    return it->second.block.texture ? &it->second.block : nullptr;
  }
  std::vector<std::string> ls = breakLines(f, text, wrapWidth);
  std::vector<SDL_Surface*> rendered;
  int widest = 1;
  bool lineFailed = false;
  for (const std::string& l : ls) {
    // An empty line keeps a null entry, so the index of every later line still gives its vertical
    // place.
    SDL_Surface* s = l.empty() ? nullptr : TTF_RenderUTF8_Blended(f, l.c_str(), SDL_Color{255, 255, 255, 255});
    if (s) widest = std::max(widest, s->w);
    lineFailed = lineFailed || (!l.empty() && !s);
    rendered.push_back(s);
  }
  int skip = TTF_FontLineSkip(f);
  int height = TTF_FontHeight(f) + skip * static_cast<int>(ls.size() - 1);
  SDL_Surface* sheet =
      lineFailed ? nullptr
                 : SDL_CreateRGBSurfaceWithFormat(0, widest, std::max(1, height), 32, SDL_PIXELFORMAT_ARGB8888);
  // This loop also runs when a line failed and there is no sheet, because each rendered surface
  // must still be freed.
  for (size_t i = 0; i < rendered.size(); ++i) {
    SDL_Surface* s = rendered[i];
    if (!s) continue;
    if (sheet) {
      // Without blending, the glyph pixels are copied with their alpha as it is, instead of being
      // mixed into the transparent sheet.
      SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
      // The spare width is shared out by hAlign: a 60 pixel line in a 100 pixel block starts at 20
      // when hAlign is 0.5.
      SDL_Rect at{static_cast<int>(std::lround(static_cast<float>(widest - s->w) * hAlign)), skip * static_cast<int>(i),
                  s->w, s->h};
      SDL_BlitSurface(s, nullptr, sheet, &at);
    }
    SDL_FreeSurface(s);
  }
  std::unique_ptr<Texture> t;
  if (sheet) t = sink_.makeTexture(sheet->w, sheet->h, static_cast<const uint32_t*>(sheet->pixels), sheet->pitch);
  // The raw pointer is taken before t is moved into the cache; moving the unique_ptr leaves the
  // texture where it is.
  Block block{t.get(), sheet ? sheet->w : 0, sheet ? sheet->h : 0};
  if (sheet) SDL_FreeSurface(sheet);
  ++rasterised_;
  // A failure is kept too, so it is not tried and logged again every frame.
  auto [it, inserted] = blocks_.emplace(std::move(key), Cached{std::move(t), block, frame_});
  if (!block.texture) {
    Log::error(std::string("Cannot draw a text of ") + std::to_string(text.size()) + " bytes: " + SDL_GetError());
    return nullptr;
  }
  // Map entries stay in place when others are added, so this pointer holds until endFrame erases
  // the block.
  return &it->second.block;
}

void TextRasterizer::endFrame() {
  ++frame_;
  // A block last used in frame 10 goes when the counter reaches 130.
  std::erase_if(blocks_, [&](const auto& entry) { return frame_ - entry.second.lastUsed >= kIdleFrames; });
}

}  // namespace eng
