// An 800 x 600 screen, an empty scene and helpers that build interface trees in code.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/platform/System.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineFixture.h"

class UiFixture : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    eng::Screen::setSize(800, 600);
  }

  eng::ui::Canvas* canvas(int sortOrder = 0) {
    auto* c = scene().createObject("canvas")->addComponent<eng::ui::Canvas>();
    c->sortOrder = sortOrder;
    return c;
  }

  // A box with its lower-left corner at `at` in its parent.
  eng::ui::RectTransform* box(eng::Component& parent, eng::Vec2 at, eng::Vec2 size, const char* name = "box") {
    auto* o = scene().createObject(name, &parent.transform());
    auto* rt = o->addComponent<eng::ui::RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
    rt->anchoredPosition = at;
    rt->sizeDelta = size;
    return rt;
  }

  // A box with an image and a button counting its clicks.
  eng::ui::Button* button(eng::Component& parent, eng::Vec2 at, eng::Vec2 size, int& clicks) {
    auto* rt = box(parent, at, size, "button");
    rt->gameObject().addComponent<eng::ui::Image>();
    auto* b = rt->gameObject().addComponent<eng::ui::Button>();
    b->onClick = [&clicks] { ++clicks; };
    return b;
  }

  // A mouse tap as the backend delivers it: down, a frame, up, a frame.
  void tap(eng::Vec2 at) { drag(at, at); }
  void drag(eng::Vec2 from, eng::Vec2 to) {
    eng::Input::pointerDown(0, from);
    frame();
    eng::Input::pointerMove(0, to);
    frame();
    eng::Input::pointerUp(0, to);
    frame();
  }
};
