/*
 * Connects template settings to component fields by registering one reader for each component
 * type. A reader hands the field's current value to the getter as the fallback, so a setting
 * absent from the template leaves the component's own default. Settings that need parsing or a
 * setter call are first tested with has().
 */
#include "engine/ui/UiComponents.h"

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace eng::ui {
namespace {

void readGraphic(Graphic& g, const Props& p) {
  g.color = p.getColor("color", g.color);
  g.raycastTarget = p.getBool("raycastTarget", g.raycastTarget);
}

// Both stacking directions share this reader, since their classes differ just in the flag their
// constructors pass. The lambda copies the pointer in type, not its characters, so the argument
// must outlive the registration, as a string literal does.
template <class Group>
void addLayoutGroup(const char* type) {
  ComponentRegistry::add<Group>(type, [type](Group& g, const Props& p) {
    if (p.has("padding")) {
      std::vector<float> pad = p.getFloats("padding");
      // A list of another length is reported and the old padding stays; the size test also keeps
      // pad[3] within bounds.
      if (pad.size() == 4)
        g.padding = {pad[0], pad[1], pad[2], pad[3]};
      else
        Log::warning(std::string(type) + ": \"padding\" needs [left, right, top, bottom]");
    }
    g.spacing = p.getFloat("spacing", g.spacing);
    if (p.has("childAlignment")) {
      std::string name = p.getString("childAlignment", "");
      // An unknown anchor name logs a warning and leaves the alignment as it was.
      if (auto a = parseTextAnchor(name))
        g.childAlignment = *a;
      else
        Log::warning(std::string(type) + ": unknown childAlignment \"" + name + "\"");
    }
    g.childControlWidth = p.getBool("childControlWidth", g.childControlWidth);
    g.childControlHeight = p.getBool("childControlHeight", g.childControlHeight);
    g.childForceExpandWidth = p.getBool("childForceExpandWidth", g.childForceExpandWidth);
    g.childForceExpandHeight = p.getBool("childForceExpandHeight", g.childForceExpandHeight);
    g.fitWidth = p.getBool("fitWidth", g.fitWidth);
    g.fitHeight = p.getBool("fitHeight", g.fitHeight);
  });
}

}  // namespace

// Must run before templates that use these type names are built.
void registerUiComponents() {
  ComponentRegistry::add<Canvas>("Canvas", [](Canvas& c, const Props& p) {
    c.sortOrder = p.getInt("sortOrder", c.sortOrder);
    c.referenceResolution = p.getVec2("referenceResolution", c.referenceResolution);
    // The template key is "match", shorter than the field's name; Button's "onClick" likewise
    // fills action.
    c.matchWidthOrHeight = p.getFloat("match", c.matchWidthOrHeight);
  });
  ComponentRegistry::add<RectTransform>("RectTransform", [](RectTransform& r, const Props& p) {
    r.anchorMin = p.getVec2("anchorMin", r.anchorMin);
    r.anchorMax = p.getVec2("anchorMax", r.anchorMax);
    r.pivot = p.getVec2("pivot", r.pivot);
    r.anchoredPosition = p.getVec2("anchoredPosition", r.anchoredPosition);
    r.sizeDelta = p.getVec2("sizeDelta", r.sizeDelta);
  });
  ComponentRegistry::add<Image>("Image", [](Image& i, const Props& p) {
    readGraphic(i, p);
    // The setter runs just when the template names a sprite, so a template without one doesn't
    // replace what the image holds.
    if (p.has("sprite")) i.setSprite(p.getString("sprite", ""));
  });
  ComponentRegistry::add<RawImage>("RawImage", [](RawImage& i, const Props& p) {
    readGraphic(i, p);
    if (p.has("texture")) i.setTexture(std::string_view(p.getString("texture", "")));
    i.smooth = p.getBool("smooth", i.smooth);
  });
  ComponentRegistry::add<Text>("Text", [](Text& t, const Props& p) {
    readGraphic(t, p);
    // Text has two bases, Graphic and TextBlock, and each has its own reader; the best-fit
    // settings that belong to Text itself follow.
    readTextBlock(t, p);
    t.bestFit = p.getBool("bestFit", t.bestFit);
    t.minFontSize = p.getInt("minFontSize", t.minFontSize);
  });
  ComponentRegistry::add<Button>("Button", [](Button& b, const Props& p) {
    b.action = p.getString("onClick", b.action);
    b.interactable = p.getBool("interactable", b.interactable);
    b.normalColor = p.getColor("normalColor", b.normalColor);
    b.pressedColor = p.getColor("pressedColor", b.pressedColor);
    b.disabledColor = p.getColor("disabledColor", b.disabledColor);
  });
  addLayoutGroup<VerticalLayoutGroup>("VerticalLayoutGroup");
  addLayoutGroup<HorizontalLayoutGroup>("HorizontalLayoutGroup");
}

}  // namespace eng::ui
