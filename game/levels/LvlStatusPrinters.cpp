/*
 * Polls the player every frame and touches a label only when the value differs from the one last
 * shown. The enemies counter also drives two animations from that change: a pop of its icon while
 * enemies remain, and a one-time switch to the done image at zero. Both run on unscaled time, so a
 * frozen or slowed level does not hold them.
 */
#include "game/levels/LvlStatusPrinters.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/core/Instance.h"
#include "game/ui/dialogs/DialogLayout.h"

namespace {

void setScale(const eng::Ref<eng::ui::Graphic>& graphic, float scale) {
  // The references may be empty when a layout child is missing, so each use checks first.
  if (auto* g = graphic.get()) g->transform().setLocalScale({scale, scale});
}

void setActive(const eng::Ref<eng::ui::Graphic>& graphic, bool active) {
  if (auto* g = graphic.get()) g->gameObject().setActive(active);
}

}  // namespace

void LvlRemainsPrinter::awake() {
  count = DialogLayout::find<eng::ui::Text>(gameObject(), "count");
  icon = DialogLayout::find<eng::ui::Graphic>(gameObject(), "icon");
  done = DialogLayout::find<eng::ui::Graphic>(gameObject(), "done");
  setActive(done, false);
}

void LvlRemainsPrinter::update() {
  const int remains = Instance::GET().player.enemiesOnLlvRemains;
  // Read before the increment: the first two updates only write the text, so the initial count
  // appears without a pop; the third may animate.
  const bool animated = frames >= QUIET_FRAMES;
  if (frames < QUIET_FRAMES) ++frames;
  if (remains != shown) {
    if (auto* c = count.get()) c->text = std::to_string(remains);
    shown = remains;
    // isDone makes the switch happen once, even if the count later changes between values at or
    // below zero.
    if (remains <= 0 && !isDone) {
      isDone = true;
      setActive(icon, false);
      if (auto* c = count.get()) c->gameObject().setActive(false);
      setActive(done, true);
      doneScale = DONE_SCALE;
      doneAlpha = DONE_ALPHA;
    } else if (remains > 0 && animated) {
      popGrowing = true;
    }
  }
  if (animated) animate(eng::Time::unscaledDeltaTime());
}

void LvlRemainsPrinter::animate(float dt) {
  if (isDone) {
    // From scale 3 at 2.25 per second the image settles in about 0.9 s; its alpha goes from 0.2 to
    // 1 in about 0.53 s, so it is opaque before it stops shrinking.
    doneScale = std::max(1.0f, doneScale - DONE_SHRINK_SPEED * dt);
    doneAlpha = std::min(1.0f, doneAlpha + DONE_FADE_IN_SPEED * dt);
    setScale(done, doneScale);
    if (auto* d = done.get()) d->setAlpha(doneAlpha);
    return;
  }
  // Growing from 1 to 1.9 at 4 per second takes about 0.23 s, and shrinking back takes as long. A
  // change during the shrink grows again from the current scale, without a jump.
  if (popGrowing) {
    iconScale = std::min(POP_SCALE, iconScale + POP_SPEED * dt);
    if (iconScale >= POP_SCALE) popGrowing = false;
  } else {
    iconScale = std::max(1.0f, iconScale - POP_SPEED * dt);
  }
  setScale(icon, iconScale);
}

void LvlStagePrinter::awake() { label = gameObject().getComponent<eng::ui::Text>(); }

void LvlStagePrinter::update() {
  const Player& p = Instance::GET().player;
  std::string text = std::to_string(p.lvlStage) + " / " + std::to_string(p.lvlStageMax);
  // Comparing the finished string covers a change of either number.
  if (text == shown) return;
  shown = std::move(text);
  if (auto* l = label.get()) l->text = shown;
}

void LvlPrinter::awake() { label = gameObject().getComponent<eng::ui::Text>(); }

void LvlPrinter::update() {
  const int lvl = Instance::GET().player.lvl;
  if (lvl == shown) return;
  shown = lvl;
  if (auto* l = label.get()) l->text = std::to_string(lvl);
}
