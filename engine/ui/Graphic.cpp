#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/resources/Image.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace eng::ui {

RectTransform* Graphic::rectTransform() const { return gameObject().getComponent<RectTransform>(); }

void Image::setSprite(std::string_view path) {
  spritePath_ = path;
  sprite_ = path.empty() ? nullptr : Resources::loadImage(path);
}

void Image::setSprite(std::shared_ptr<const eng::Image> picture) {
  spritePath_.clear();
  sprite_ = std::move(picture);
}

void RawImage::setTexture(std::string_view path) { texture_ = Resources::loadImage(path); }

Vec2 Text::preferredSize(float width) const {
  Vec2 m = measureText(text, fontSize, bold, wrap ? width : 0.0f);
  return {wrap ? width : m.x, m.y};
}

}  // namespace eng::ui
