/*
 * Turns an icon name into a picture through a small table and puts it on the object's picture
 * component. awake() does both steps for the name set by the template, while named() and show()
 * are static and work without an IconPicture.
 */
#include "game/ui/icons/IconPicture.h"

#include <array>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Props.h"
#include "engine/ui/Image.h"
#include "game/ui/icons/Icons.h"

namespace {

// Holds a function instead of a picture, so building the table draws nothing.
struct NamedIcon {
  std::string_view name;
  std::shared_ptr<const eng::Image> (*picture)();
};

constexpr std::array<NamedIcon, 6> kIcons = {{
    {"resources", [] { return Icons::currency(Icons::Currency::RESOURCES); }},
    {"technology", [] { return Icons::currency(Icons::Currency::TECHNOLOGY); }},
    {"artifacts", [] { return Icons::currency(Icons::Currency::ARTIFACTS); }},
    {"bosses", [] { return Icons::currency(Icons::Currency::BOSSES); }},
    {"hp", [] { return Icons::upgrade(Icons::Upgrade::HP); }},
    {"shield", [] { return Icons::upgrade(Icons::Upgrade::SHIELD); }},
}};

}  // namespace

std::shared_ptr<const eng::Image> IconPicture::named(std::string_view name) {
  // The match is exact and case-sensitive.
  for (const NamedIcon& i : kIcons)
    if (i.name == name) return i.picture();
  return nullptr;
}

void IconPicture::show(eng::GameObject& object, std::shared_ptr<const eng::Image> picture) {
  // A RawImage wins when the object has both kinds; with neither, the call does nothing.
  if (auto* raw = object.getComponent<eng::ui::RawImage>()) {
    raw->color = eng::Color::white();
    raw->setTexture(std::move(picture));
  } else if (auto* image = object.getComponent<eng::ui::Image>()) {
    image->color = eng::Color::white();
    image->setSprite(std::move(picture));
  }
}

void IconPicture::awake() {
  auto picture = named(icon);
  // On an unknown name the object keeps the picture and colour it already had.
  if (!picture) {
    eng::Log::warning("IconPicture: unknown icon \"" + icon + "\"");
    return;
  }
  show(gameObject(), std::move(picture));
}

void registerIconComponents() {
  eng::ComponentRegistry::add<IconPicture>(
      "IconPicture", [](IconPicture& i, const eng::Props& p) { i.icon = p.getString("icon", i.icon); });
}
