/*
 * Turns the player's current quest into guidance on screen. The edge arrow reads the quest and the
 * player's position on each update and aims along the line between them. Its opacity is the
 * product of a fade tied to the player's movement and a factor from the distance cached by the
 * quest controller. Checks of visibility and size run on slower periodic tasks, so their results
 * are reused between updates. The target marker spreads its four child arrows only while it is
 * near the screen, and the dialog picks its text by quest type.
 */
#include "game/quests/QuestGuidance.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/System.h"
#include "engine/resources/Image.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Instance.h"
#include "game/core/ProjectMath.h"
#include "game/presentation/Sounds.h"
#include "game/ui/dialogs/InfoDialogController2.h"
#include "game/ui/hud/CanvasTracker.h"
#include "game/ui/texts/Texts.h"

namespace {

constexpr float C = QuestArrowController::C;

// A white arrowhead pointing along +x, so the arrow turns with the transform. Narrow and
// notched at the back: a plain triangle this wide reads as pointing the wrong way when turned.
std::shared_ptr<const eng::Image> arrowPicture() {
  // Drawn once on first use, then shared by every arrow that needs it.
  static const std::shared_ptr<const eng::Image> picture = [] {
    constexpr int side = 48;
    constexpr float back = 0.1f, notch = 0.38f, halfWidth = 0.8f;
    auto image = std::make_shared<eng::Image>(side, side);
    for (int y = 0; y < side; ++y)
      for (int x = 0; x < side; ++x) {
        // Pixel centres are mapped to u, 0 to 1 from back to tip, and v, the distance from the
        // centre line, 0 to 1 at the image's edge.
        const float u = (static_cast<float>(x) + 0.5f) / side;
        const float v = std::fabs((static_cast<float>(y) + 0.5f) / side - 0.5f) * 2.0f;
        // The sides narrow linearly to a point: v may reach 0.8 at u = 0.1, 0.4 at u = 0.55 and 0
        // at u = 1.
        const bool insideSides = v <= halfWidth * (1.0f - u) / (1.0f - back);
        // The notch is deepest on the centre line, where pixels start at u = 0.38; at v = 0.8 they
        // start at u = 0.1.
        const bool beforeNotch = u >= back + (notch - back) * (1.0f - v / halfWidth);
        if (insideSides && beforeNotch) image->setPixel(x, y, eng::Color32{255, 255, 255, 255});
      }
    return std::shared_ptr<const eng::Image>(std::move(image));
  }();
  return picture;
}

const std::string& description(int type) {
  switch (type) {
    case Quest::TYPE_SCOUT: return Texts::questDescScout;
    case Quest::TYPE_CHECKOUT: return Texts::questDescCheckout;
    case Quest::TYPE_DESTROY: return Texts::questDescDestroy;
    case Quest::TYPE_SOS_COMBAT: return Texts::questDescSosCombat;
    case Quest::TYPE_SOS_FIX: return Texts::questDescSosFix;
    default: return Texts::questDescEmpty;
  }
}

}  // namespace

// ---- Arrow ----------------------------------------------------------------------------

QuestArrowController::QuestArrowController()
    : player(Instance::GET().player),
      isTargetOnScreen(
          [this] {
            const Quest& q = player.currentQuest;
            return Instance::GET().camEdgesTracker.isOnScreen(q.targetX, q.targetY, C);
          },
          0.2f),
      sizeCheck([this] { checkSize(); }, 0.4f) {
  // The fade out is quicker than the fade in, and the ceiling of 0.8 keeps the arrow slightly
  // transparent even at full strength.
  baseAlpha.min = 0.0f;
  baseAlpha.max = 0.8f;
  baseAlpha.upSpeed = 0.7f;
  baseAlpha.downSpeed = 2.0f;
  // Until the first real check the target counts as on screen, which gives a multiplier of 0 and
  // keeps the arrow invisible.
  isTargetOnScreen.setValue(true).setDelayToNextPerform(0.05f);
  sizeCheck.skipCycles(2);
}

void QuestArrowController::awake() {
  rectTransform = gameObject().getComponent<eng::ui::RectTransform>();
  image = gameObject().getComponent<eng::ui::Image>();
  if (eng::ui::Image* img = image.get()) {
    // Kept as the base tint: update() replaces only its alpha. The drawn picture is used only when
    // the image names no sprite of its own.
    color = img->color;
    if (img->spritePath().empty()) img->setSprite(arrowPicture());
  }
}

// Linear between the two limits: at 6 cells it gives 1 - (7 - 6) / (7 - 5) = 0.5.
float QuestArrowController::alphaMultFor(bool onScreen, float dist) {
  if (onScreen) return 0.0f;
  const float start = 7.0f * C;
  const float full = 5.0f * C;
  if (dist < full) return 0.0f;
  if (dist >= start) return 1.0f;
  return 1.0f - (start - dist) / (start - full);
}

// A width of 1920 with 16 visible cells and a scale of 2 gives 0.75 * 120 / 2 = 45. Zero or
// negative divisors give 0.
float QuestArrowController::sideFor(float screenWidth, float visibleCells, float canvasScale) {
  if (visibleCells <= 0.0f || canvasScale <= 0.0f) return 0.0f;
  return 0.75f * (screenWidth / visibleCells) / canvasScale;
}

// A changed size is normally applied on the second check that sees a difference, 0.1 after the
// first, so a size still in transition is not taken at once. The flag starts true, so the very
// first size is applied without that wait.
void QuestArrowController::checkSize() {
  const float visibleCells = Instance::GET().camEdgesTracker.width / C;
  const float side = sideFor(static_cast<float>(eng::Screen::width()), visibleCells, CanvasTracker::getScale());
  if (side == lastAppliedSide) return;
  if (waitForNewSize) {
    if (eng::ui::RectTransform* rt = rectTransform.get()) rt->setSize({side, side});
    waitForNewSize = false;
    lastAppliedSide = side;
  } else {
    waitForNewSize = true;
    sizeCheck.setDelayToNextPerform(0.1f);
  }
}

void QuestArrowController::update() {
  eng::ui::Image* img = image.get();
  if (!img) return;
  const Quest& q = player.currentQuest;
  // Without a quest the image is switched off once and the fade is reset, so the next quest's
  // arrow fades in from zero.
  if (q.type == Quest::TYPE_EMPTY) {
    if (wasEnabled) {
      img->setEnabled(false);
      wasEnabled = false;
    }
    baseAlpha.resetToZero();
    return;
  }
  if (!wasEnabled) {
    img->setEnabled(true);
    wasEnabled = true;
  }
  isTargetOnScreen.cycle();
  alphaMult = alphaMultFor(isTargetOnScreen.getResult(), Instance::GET().questController.getDistCache());
  // Any nonzero requested force fades the arrow out; it returns once the force is exactly zero.
  if (player.reqForce != 0.0f) {
    baseAlpha.down();
  } else {
    baseAlpha.up();
  }
  const float alpha = std::clamp(baseAlpha.get() * alphaMult, 0.0f, 1.0f);
  // The stored alpha starts at -1, outside the clamped range, so the first pass always writes the
  // colour.
  if (alpha != lastAlpha_) {
    lastAlpha_ = alpha;
    img->color = color.withAlpha(alpha);
  }
  const float dx = q.targetX - player.x;
  const float dy = q.targetY - player.y;
  direction.setAngleRad(ProjectMath::calcAngleByDiffAndDistance(dx, dy, std::sqrt(dx * dx + dy * dy)));
  const float angle = direction.getAngleRad() * ProjectMath::DEGREES_IN_RADIAN;
  const float w = static_cast<float>(eng::Screen::width());
  const float h = static_cast<float>(eng::Screen::height());
  // The arrow rides a circle around the screen's centre, sized by the shorter side so it fits both
  // ways: 1920 by 1080 gives 0.87 * 540 = 469.8.
  const float r = 0.87f * std::min(w * 0.5f, h * 0.5f);
  if (eng::ui::RectTransform* rt = rectTransform.get())
    rt->setScreenPosition({w * 0.5f + r * direction.getCos(), h * 0.5f + r * direction.getSin()});
  transform().setLocalRotation(angle);
  sizeCheck.cycle();
}

// ---- Marker at the target ---------------------------------------------------------------

QuestTarget::QuestTarget()
    : isNearScreen(
          [this] {
            const eng::Vec2 at = transform().position();
            return Instance::GET().camEdgesTracker.isOnScreen(at.x, at.y,
                                                              3.0f * static_cast<float>(Cell::POINTS_IN_CELL));
          },
          0.52f) {
  // Starting as near the screen agrees with wasActive being true, so the arrows are not toggled
  // before the first check.
  isNearScreen.setValue(true).setDelayToNextPerform(0.05f);
}

void QuestTarget::start() {
  arrow1 = gameObject().findChild("arrow1");
  arrow2 = gameObject().findChild("arrow2");
  arrow3 = gameObject().findChild("arrow3");
  arrow4 = gameObject().findChild("arrow4");
  // If a child is missing, no start positions are recorded and update() does nothing either.
  if (!arrow1 || !arrow2 || !arrow3 || !arrow4) return;
  startX1 = arrow1->transform().localPosition().x;
  startY1 = arrow1->transform().localPosition().y;
  startX2 = arrow2->transform().localPosition().x;
  startX3 = arrow3->transform().localPosition().x;
  startY3 = arrow3->transform().localPosition().y;
  startY4 = arrow4->transform().localPosition().y;
}

void QuestTarget::update() {
  if (!arrow1 || !arrow2 || !arrow3 || !arrow4) return;
  eng::GameObject* arrows[] = {arrow1.get(), arrow2.get(), arrow3.get(), arrow4.get()};
  isNearScreen.cycle();
  if (isNearScreen.getResult()) {
    if (!wasActive) {
      for (eng::GameObject* a : arrows) a->setActive(true);
      wasActive = true;
    }
    // Advances only near the screen, so the pulse resumes where it stopped.
    progress.cycle(eng::Time::deltaTime());
    const float v = progress.getValue();
    // Offsets are taken from the recorded start positions, so movement never accumulates. The
    // second and fourth arrows borrow the shared coordinate of the first and third, which keeps
    // each pair aligned.
    arrow1->transform().setLocalPosition({startX1 - DELTA * v, startY1});
    arrow2->transform().setLocalPosition({startX2 + DELTA * v, startY1});
    arrow3->transform().setLocalPosition({startX3, startY3 - DELTA * v});
    arrow4->transform().setLocalPosition({startX3, startY4 + DELTA * v});
  } else if (wasActive) {
    for (eng::GameObject* a : arrows) a->setActive(false);
    wasActive = false;
  }
}

// ---- Description button -----------------------------------------------------------------

void OpenQuestDialog::open() {
  ClickSound::createIfNeeded();
  InfoDialogController2::showDialog(
      description(Instance::GET().player.currentQuest.type), ActiveCommunications::QUEST_INFO, [] {}, false, true);
}
