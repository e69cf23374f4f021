/*
 * Creates timed effects and runs them until they destroy themselves. A spawn finds the kind's row
 * in the table, copies the cached template and attaches a TimedEffect; its start prepares the
 * emitters and its update does the timing. The small effect classes wrap spawn, and some adjust
 * the scale of the returned object afterwards, which has to happen before start reads that scale.
 */
#include "game/presentation/Effects.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/Template.h"
#include "game/core/PrefabCache.h"
#include "game/core/Settings.h"

namespace {

enum class Behaviour {
  PLAIN,   // ends when its lifetime runs out
  CRATER,  // counts up, lays a crater at 0.1 s, ends after its lifetime
  FADE,    // fades out over its lifetime
};

struct EffectData {
  EffectKind kind;
  const char* path;
  // For CRATER this is the time at which the upward count ends; for the other behaviours it is
  // where the countdown begins.
  float lifetime;
  Behaviour behaviour;
};

// Lookup goes by kind, so the order of the rows is free, but each kind needs a row here: one
// without it would silently use the first row.
constexpr std::array<EffectData, 17> EFFECTS = {{
    {EffectKind::EXPLOSION_02, "prefabs/explosions/explosion-2", 1.0f, Behaviour::PLAIN},
    {EffectKind::EXPLOSION_03, "prefabs/explosions/explosion-3", 1.0f, Behaviour::PLAIN},
    {EffectKind::EXPLOSION_03_2, "prefabs/explosions/explosion-3-2", 1.0f, Behaviour::PLAIN},
    {EffectKind::EXPLOSION_03_2_FROST, "prefabs/explosions/explosion-3-2-frost", 1.0f, Behaviour::PLAIN},
    {EffectKind::EXPLOSION_03_LASER, "prefabs/explosions/explosion-3-laser", 0.75f, Behaviour::FADE},
    {EffectKind::EXPLOSION_04, "prefabs/explosions/explosion-4", 1.0f, Behaviour::CRATER},
    {EffectKind::EXPLOSION_04_2, "prefabs/explosions/explosion-4-2", 1.0f, Behaviour::CRATER},
    {EffectKind::EXPLOSION_04_3, "prefabs/explosions/explosion-4-3", 1.0f, Behaviour::CRATER},
    {EffectKind::EXPLOSION_04_3_PLASMA, "prefabs/explosions/explosion-4-3plasma", 1.0f, Behaviour::CRATER},
    {EffectKind::EXPLOSION_04_LAVA, "prefabs/explosions/explosion-4-lava", 1.0f, Behaviour::CRATER},
    {EffectKind::EXPLOSION_BOX_TRASH, "prefabs/explosions/explosion-box-trash", 1.0f, Behaviour::PLAIN},
    {EffectKind::WAVE_EXPLOSION, "prefabs/explosions/explosion-wave", 1.0f, Behaviour::PLAIN},
    {EffectKind::SHOOT_EFFECT_01, "prefabs/shoot-effect-1", 0.8f, Behaviour::PLAIN},
    {EffectKind::SHOOT_EFFECT_02, "prefabs/shoot-effect-2", 1.0f, Behaviour::PLAIN},
    {EffectKind::SHOOT_EFFECT_SPARKS, "prefabs/shoot-effect-sparks", 1.2f, Behaviour::PLAIN},
    {EffectKind::SHOOT_EFFECT_WAVE, "prefabs/shoot-effect-wave", 1.0f, Behaviour::PLAIN},
    {EffectKind::CRATER_01, "prefabs/crater01", Crater01::lifetimeMax, Behaviour::FADE},
}};

// Parts of the templates that only dress an effect up; left out at low particle detail.
constexpr std::array<std::string_view, 3> SECONDARY_PARTS = {"smoke", "trash", "lava-drops"};

bool isSecondary(const eng::GameObject& part) {
  return std::find(SECONDARY_PARTS.begin(), SECONDARY_PARTS.end(), part.name) != SECONDARY_PARTS.end();
}

constexpr float CRATER_AT = 0.1f;

// A kind that is not in the table falls back to row 0, so callers can index without a check.
size_t indexOf(EffectKind kind) {
  for (size_t i = 0; i < EFFECTS.size(); ++i)
    if (EFFECTS[i].kind == kind) return i;
  return 0;
}

const EffectData& data(EffectKind kind) { return EFFECTS[indexOf(kind)]; }

PrefabCache& cache(EffectKind kind) {
  // Built once, on first use, with one cache per table row in the same order, so indexOf serves
  // both. The vector does not grow afterwards, which keeps the returned references valid.
  static std::vector<PrefabCache> caches = [] {
    std::vector<PrefabCache> all;
    for (const EffectData& d : EFFECTS) all.emplace_back(d.path);
    return all;
  }();
  return caches[indexOf(kind)];
}

}  // namespace

void RendererFade::capture(eng::GameObject& root) {
  std::vector<eng::Renderer*> renderers;
  root.getComponentsInChildren(renderers, true);
  // Clearing first lets a second capture replace the earlier one instead of adding to it.
  entries_.clear();
  for (eng::Renderer* r : renderers) entries_.push_back({r, r->color()});
}

// Multiplies the captured alpha, not the current one, so repeated calls do not compound: a
// captured 0.8 at a multiplier of 0.5 gives 0.4 each time. Renderers destroyed since the capture
// are skipped.
void RendererFade::apply(float alphaMult) {
  for (Entry& e : entries_)
    if (eng::Renderer* r = e.renderer.get()) r->setAlpha(e.color.a * alphaMult);
}

const char* TimedEffect::templatePath(EffectKind kind) { return data(kind).path; }

void TimedEffect::preload(EffectKind kind) { cache(kind).get(); }

void TimedEffect::resetCachesForTests() {
  for (const EffectData& d : EFFECTS) cache(d.kind).prefab.reset();
}

eng::GameObject* TimedEffect::spawn(EffectKind kind, float x, float y, float angle) {
  eng::Scene* scene = eng::SceneManager::activeScene();
  if (!scene) return nullptr;
  eng::GameObject* object = eng::instantiate(cache(kind).get(), *scene, {x, y}, angle);
  if (!object) return nullptr;
  TimedEffect* effect = object->addComponent<TimedEffect>();
  effect->kind = kind;
  // Crater explosions count up from zero and the rest count down from the table's value; update
  // relies on this choice.
  effect->lifetime = data(kind).behaviour == Behaviour::CRATER ? 0.0f : data(kind).lifetime;
  return object;
}

void TimedEffect::start() {
  // Emitters that wait for us have their settings in local units: they take the scale
  // the creator gave their object, so a scaled explosion throws bigger, farther flames.
  std::vector<eng::ParticleSystem*> emitters;
  gameObject().getComponentsInChildren(emitters, true);
  const bool secondaryOn = Settings::isSecondaryParticlesEnabled();
  for (eng::ParticleSystem* p : emitters) {
    // Stopping alone would leave particles already emitted in view, hence the clear. Skipping the
    // rest of the loop keeps the part from being started below.
    if (!secondaryOn && isSecondary(p->gameObject())) {
      p->stop();
      p->clear();
      continue;
    }
    // An emitter that is already running keeps its settings; only the waiting ones are scaled and
    // started.
    if (p->isPlaying()) continue;
    // Only the x axis is read, so the scale is taken to be uniform. A scale of 2 doubles the
    // sizes, the speed and the radius.
    const float s = p->transform().lossyScale().x;
    p->startSize *= s;
    p->endSize *= s;
    p->startSpeed *= s;
    p->emitRadius *= s;
    p->play();
  }
  // The colours must be recorded before the first fade step changes them.
  if (data(kind).behaviour == Behaviour::FADE) fade_.capture(gameObject());
}

void TimedEffect::update() {
  const EffectData& d = data(kind);
  const float dt = eng::Time::deltaTime();
  if (d.behaviour == Behaviour::CRATER) {
    lifetime += dt;
    // The flag limits the explosion to one crater, as the time stays above 0.1 s on later frames.
    // This check precedes the end check, so a single long frame that passes both times still lays
    // the crater.
    if (lifetime > CRATER_AT && !craterDone_) {
      craterDone_ = true;
      const eng::Vec2 at = transform().position();
      if (craterScale > 0.0f)
        Crater01::create(at.x, at.y, craterScale);
      else
        Crater01::create(at.x, at.y);
    }
    if (lifetime > d.lifetime) eng::destroy(&gameObject());
    return;
  }
  lifetime -= dt;
  // Ending before the fade step means a zero or negative alpha is never applied.
  if (lifetime <= 0.0f) {
    eng::destroy(&gameObject());
    return;
  }
  if (d.behaviour == Behaviour::FADE) {
    // The share of the lifetime left: a crater with 1.5 of its 6 seconds remaining is drawn at
    // 0.25 of its original alpha.
    const float alpha = lifetime / d.lifetime;
    // Leaves the renderers alone when no time has passed, as with a zero frame time.
    if (alpha != lastAlpha_) {
      lastAlpha_ = alpha;
      fade_.apply(alpha);
    }
  }
}

void setScaleXY(eng::GameObject* object, float scale) {
  if (object) object->transform().setLocalScale({scale, scale});
}

void setChildScale(eng::GameObject* object, const char* child, float scale) {
  if (object) setScaleXY(object->findChild(child), scale);
}

// Scales only the fire child, so the other parts keep the template's size. A failed spawn passes
// through as null and is ignored.
void Explosion04::create(float x, float y, float scale) {
  setChildScale(TimedEffect::spawn(EffectKind::EXPLOSION_04, x, y), "explosion-4-fire", scale);
}

void Explosion04_3::create(float x, float y, float scale) {
  eng::GameObject* object = TimedEffect::spawn(EffectKind::EXPLOSION_04_3, x, y);
  if (!object) return;
  setChildScale(object, "explosion-4-fire", scale);
  setChildScale(object, "trash", scale);
  // Spawn has attached the component, so it is present here. The value is read only when the
  // crater is laid, after 0.1 s.
  object->getComponent<TimedEffect>()->craterScale = CRATER_SCALE;
}

void ExplosionBoxTrash::create(float x, float y, float scaleMult) {
  eng::GameObject* object = TimedEffect::spawn(EffectKind::EXPLOSION_BOX_TRASH, x, y);
  eng::GameObject* fire = object ? object->findChild("explosion-3-fire") : nullptr;
  // Keeps the template's own proportions: a child scaled 1.5 by 2 with a multiplier of 2 becomes 3
  // by 4.
  if (fire) fire->transform().setLocalScale(fire->transform().localScale() * scaleMult);
}

void Crater01::create(float x, float y, float scale) {
  setScaleXY(TimedEffect::spawn(EffectKind::CRATER_01, x, y), scale);
}
