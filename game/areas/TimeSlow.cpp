/*
 * Slows the world when the player takes the pickup and shows the remaining time as a ring turning
 * on that player. The pickup sets the time scales, then attaches a ring or renews the attached
 * one. Record and ring are linked through the record's extras, where a Ref under one key is found
 * on the next pickup and erased when the ring goes.
 */
#include "game/areas/TimeSlow.h"

#include <any>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/objects/BaseObj.h"
#include "game/core/BuildConfig.h"
#include "game/core/Instance.h"
#include "game/presentation/Sounds.h"
#include "game/world/ObjFactory.h"

namespace {

const eng::Ref<TimeEffect>* attachedRef(const BaseObj& target) {
  auto found = target.extras.find(TimeEffect::key);
  return found == target.extras.end() ? nullptr : std::any_cast<eng::Ref<TimeEffect>>(&found->second);
}

}  // namespace

float TimeSlow::slowMult() { return BuildConfig::IS_LEVELS ? 0.4f : 0.3f; }
float TimeSlow::fastMult() { return BuildConfig::IS_LEVELS ? 1.2f : 1.4f; }
float TimeSlow::lifeTimeUnscaled() { return BuildConfig::IS_LEVELS ? 3.0f : 2.5f; }

void TimeSlow::onPickUp(BaseObj& another) {
  if (!another.isPlayer) return;
  TakeSound::createIfNeeded(another.x, another.y);
  Instance::GET().timeController.setScale(slowMult(), fastMult(), lifeTimeUnscaled());
  if (std::shared_ptr<BaseObj> player = another.weak_from_this().lock())
    TimeEffect::createOrUpdate(player, lifeTimeUnscaled());
}

void TimeEffect::createOrUpdate(const std::shared_ptr<BaseObj>& target, float lifeTime) {
  if (const eng::Ref<TimeEffect>* ref = attachedRef(*target))
    if (TimeEffect* effect = ref->get()) {
      // A pickup taken while a ring is attached restarts its time instead of adding: 1 s left of 3
      // becomes 3, not 4.
      effect->lifeTime = lifeTime;
      return;
    }
  eng::GameObject* object = ObjFactory::loadAndInstantiate(templatePath, target->x, target->y);
  TimeEffect* effect = object != nullptr ? object->getComponent<TimeEffect>() : nullptr;
  if (effect == nullptr) return;
  effect->target = target;
  effect->lifeTime = lifeTime;
  effect->self = effect;
  target->extras[key] = effect->self;
}

void TimeEffect::start() {
  self = this;
  if (target && attachedRef(*target) == nullptr) target->extras[key] = self;
}

void TimeEffect::update() {
  if (!target) return;
  transform().setPosition({target->x, target->y});
  transform().setLocalRotation(transform().localRotation() + rotationSpeed * eng::Time::deltaTime());
  // At a scale of 0.4 a countdown in slowed time would stretch 3 s to 7.5.
  lifeTime -= eng::Time::unscaledDeltaTime();
  if (lifeTime <= 0.0f) eng::destroy(&gameObject());
}

void TimeEffect::onDestroy() {
  // Only this effect's own entry is erased, so a newer ring's link survives.
  if (target)
    if (const eng::Ref<TimeEffect>* ref = attachedRef(*target); ref != nullptr && *ref == self)
      target->extras.erase(key);
  target.reset();
}
