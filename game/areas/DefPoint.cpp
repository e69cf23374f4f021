/*
 * Keeps a timed shield on the ground records near a pad. At each check the pad hands the records
 * in reach to DefPointEffect::createOrUpdate(), which resets the countdown of the effect already
 * attached or instantiates a new one. The two sides meet in the record's extras: the entry under
 * DefPointEffect::key leads a refresh to the running effect, and the effect removes it when
 * destroyed.
 */
#include "game/areas/DefPoint.h"

#include <algorithm>
#include <any>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "game/areas/AreaCheck.h"
#include "game/objects/BaseObj.h"
#include "game/core/Instance.h"
#include "game/presentation/Sounds.h"
#include "game/world/ObjFactory.h"

namespace {

// A refresh this close to the end plays the shield sound again.
constexpr float kSoundIfLess = 0.3f;

eng::Renderer* rendererOf(eng::GameObject* object) {
  return object != nullptr ? object->getComponent<eng::Renderer>() : nullptr;
}

// The pointer form of any_cast gives null instead of throwing on another type, so a missing entry
// and a foreign one look the same to callers.
const eng::Ref<DefPointEffect>* attachedRef(const BaseObj& target) {
  auto found = target.extras.find(DefPointEffect::key);
  return found == target.extras.end() ? nullptr : std::any_cast<eng::Ref<DefPointEffect>>(&found->second);
}

DefPointEffect* attached(const BaseObj& target) {
  const eng::Ref<DefPointEffect>* ref = attachedRef(target);
  return ref != nullptr ? ref->get() : nullptr;
}

}  // namespace

void DefPoint::start() {
  rendererOn = rendererOf(gameObject().findChild("on"));
  rendererOff = rendererOf(gameObject().findChild("off"));
}

void DefPoint::update() {
  if (!baseObj) return;
  timeSinceCheck += eng::Time::deltaTime();
  if (timeSinceCheck < checkInterval) return;
  timeSinceCheck = 0.0f;
  bool someone = false;
  for (const auto& another : Instance::GET().gameData.nearestInteractable.get()) {
    if (!area::affects(*another) || another->isFlying) continue;
    if (!area::within(baseObj->x, baseObj->y, *another, distToTrigger)) continue;
    // Repeated about every 0.1 s, so the countdown stays near 2.5 s on the pad and runs down only
    // after leaving.
    DefPointEffect::createOrUpdate(another, protectionTime);
    someone = true;
  }
  // The "on" picture means a free pad. previousOn starts true, so the renderers keep their
  // template state until the first visitor, and after that they are touched only on a change.
  const bool on = !someone;
  if (on == previousOn) return;
  previousOn = on;
  if (eng::Renderer* r = rendererOn.get()) r->setEnabled(on);
  if (eng::Renderer* r = rendererOff.get()) r->setEnabled(!on);
}

void DefPointEffect::createOrUpdate(const std::shared_ptr<BaseObj>& target, float lifeTime) {
  if (DefPointEffect* effect = attached(*target)) {
    if (effect->lifeTime < kSoundIfLess) ShieldSound::createIfNeeded(target->x, target->y);
    effect->lifeTime = lifeTime;
    return;
  }
  eng::GameObject* object = ObjFactory::loadAndInstantiate(templatePath, target->x, target->y);
  DefPointEffect* effect = object != nullptr ? object->getComponent<DefPointEffect>() : nullptr;
  if (effect == nullptr) return;
  effect->target = target;
  effect->lifeTime = lifeTime;
  effect->self = effect;
  // Registered at once, so the protection holds from this frame on.
  target->extras[key] = effect->self;
  ShieldSound::createIfNeeded(target->x, target->y);
}

void DefPointEffect::start() {
  first = gameObject().findChild("first");
  second = gameObject().findChild("second");
  if (eng::Renderer* r = rendererOf(first.get())) {
    firstRenderer = r;
    firstAlpha = r->color().a;
  }
  if (eng::Renderer* r = rendererOf(second.get())) {
    secondRenderer = r;
    secondAlpha = r->color().a;
  }
  self = this;
  // Covers a target that has no effect attached yet; one that is already attached keeps its entry.
  if (target && !attached(*target)) target->extras[key] = self;
}

void DefPointEffect::update() {
  if (!target) return;
  const float dt = eng::Time::deltaTime();
  transform().setPosition({target->x, target->y});
  if (eng::GameObject* f = first.get())
    f->transform().setLocalRotation(f->transform().localRotation() - rotationSpeed * dt);
  if (eng::GameObject* s = second.get())
    s->transform().setLocalRotation(s->transform().localRotation() + rotationSpeed * dt);
  lifeTime -= dt;
  // Full strength until 0.6 s remain, then linear: 0.3 s left gives 0.5, which scales each ring's
  // own template alpha.
  const float fade = lifeTime < startFade ? std::max(0.0f, lifeTime / startFade) : 1.0f;
  if (eng::Renderer* r = firstRenderer.get()) r->setAlpha(firstAlpha * fade);
  if (eng::Renderer* r = secondRenderer.get()) r->setAlpha(secondAlpha * fade);
  if (lifeTime <= 0.0f) eng::destroy(&gameObject());
}

void DefPointEffect::onDestroy() {
  // Erases the entry only while it still refers to this effect; otherwise a dying effect would
  // strip the protection of the one that replaced it.
  if (target)
    if (const eng::Ref<DefPointEffect>* ref = attachedRef(*target); ref != nullptr && *ref == self)
      target->extras.erase(key);
  target.reset();
}
