// An interface label: UTF-8 text (Cyrillic included) placed in its box by the nine-way
// alignment, wrapped at spaces when asked, with an optional shadow. Font size is in canvas
// units. The backend rasterises each distinct text and style once and keeps it while used.
//
// Template settings: "text", "fontSize" (24), "bold", "alignment" (TextAnchor name,
// "MiddleCenter"), "wrap", "shadow", "shadowOffset", "shadowColor", "color",
// "raycastTarget".
#pragma once

#include "engine/render/TextBlock.h"
#include "engine/ui/Graphic.h"

namespace eng::ui {

class Text : public Graphic, public TextBlock {
 public:
  Text() : Graphic(Kind::Text) {}

  // The size the text needs in canvas units; wrapped text keeps the given width.
  Vec2 preferredSize(float width) const;
};

}  // namespace eng::ui
