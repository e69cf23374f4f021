/*
 * Copies the periodic task's latest canvas scale into the shared static value every frame.
 */
#include "game/ui/hud/CanvasTracker.h"

#include "engine/ui/RectTransform.h"

CanvasTracker::CanvasTracker() : scaleTask([this] { return eng::ui::canvasScaleOf(gameObject()); }, CHECK_PERIOD) {}

void CanvasTracker::update() {
  scaleTask.cycle();
  cachedScale = scaleTask.getResult();
}
