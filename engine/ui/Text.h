// An interface label: UTF-8 text (Cyrillic included) placed in its box by the nine-way
// alignment, wrapped at spaces when asked, with an optional shadow. Font size is in canvas
// units. The backend rasterises each distinct text and style once and keeps it while used.
//
// Best fit: a label whose text varies (another language, a bigger number) shrinks, never
// below minFontSize, to the largest size at which it stays inside its box; with wrap on it
// first takes the lines the box has room for.
//
// Template settings: "text", "fontSize" (24), "bold", "alignment" (TextAnchor name,
// "MiddleCenter"), "wrap", "bestFit", "minFontSize" (12), "shadow", "shadowOffset",
// "shadowColor", "color", "raycastTarget".
#pragma once

#include "engine/render/TextBlock.h"
#include "engine/ui/Graphic.h"

namespace eng::ui {

class Text : public Graphic, public TextBlock {
 public:
  Text() : Graphic(Kind::Text) {}

  bool bestFit = false;
  int minFontSize = 12;

  // The size the text needs in canvas units; wrapped text keeps the given width.
  Vec2 preferredSize(float width) const;
  // The pixel size the text is drawn at in a box of `boxPixels` with `pixelsPerUnit`
  // screen pixels per canvas unit.
  int drawnPixelSize(Vec2 boxPixels, float pixelsPerUnit) const;
  // The drawn block in pixels (the widest line, all lines' height) in that box.
  Vec2 drawnSize(Vec2 boxPixels, float pixelsPerUnit) const;

 private:
  // The last fit, since a label mostly keeps its text and box from frame to frame.
  struct Fit {
    std::string text;
    Vec2 box;
    int maxPixels = -1;
    int minPixels = 0;
    bool wrap = false;
    bool bold = false;
    int pixels = 0;
  };
  mutable Fit fit_;
};

}  // namespace eng::ui
