// Text standing in the world (labels over buildings, floating numbers). The font size is in
// world points, so the text zooms with the camera and scales with its transform; the
// alignment places the text's box around the transform's position. World text stays upright.
//
// Template settings: "text", "fontSize" (24), "bold", "alignment" ("MiddleCenter", any
// TextAnchor name), "shadow", "shadowOffset" [x, y], "shadowColor", "color",
// "sortingLayer", "sortingOrder".
#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/TextBlock.h"

namespace eng {

class TextMesh : public Renderer, public TextBlock {
 public:
  TextMesh() : Renderer(Kind::Text) {}

  // The box the text takes, in world points, around the transform's position.
  Rect worldBounds() const override;
};

}  // namespace eng
