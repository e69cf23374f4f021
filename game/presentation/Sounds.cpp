/*
 * Creates short-lived sound objects from a table that gives each kind its template, lifetime and
 * playing conditions. createIfNeeded() finds the row, checks settings, scene and screen, copies
 * the cached template and attaches a SoundEffect, whose update() counts down the lifetime and
 * destroys the copy. For kinds marked outlivesScene the source's autoplay is switched off and
 * start() plays the clip on the audio device instead.
 */
#include "game/presentation/Sounds.h"

#include <array>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/resources/Template.h"
#include "game/core/Instance.h"
#include "game/core/PrefabCache.h"
#include "game/core/Settings.h"

namespace {

// Effect sounds are always switched by the settings; these add the scene and the screen.
enum class Where {
  IN_PLAY_ON_SCREEN,  // a scene that plays effects, and on screen
  ON_SCREEN,          // on screen in any scene
  ANYWHERE,           // at the origin, in any scene
};

struct SoundData {
  SoundKind kind;
  const char* path;
  float lifetime;
  Where where;
  // Played on the device instead of the copy's source, so it survives a scene change.
  bool outlivesScene = false;
};

// A new kind needs a row here and a larger array size. With fewer rows than the size says, the
// code still compiles and the rest are zero-filled, with a null path.
constexpr std::array<SoundData, 18> SOUNDS = {{
    {SoundKind::SHOOT_01, "prefabs/sounds/shoot-01", 1.0f, Where::IN_PLAY_ON_SCREEN},
    {SoundKind::SHOOT_02, "prefabs/sounds/shoot-02", 1.0f, Where::IN_PLAY_ON_SCREEN},
    {SoundKind::SHOOT_08, "prefabs/sounds/shoot-08", 1.0f, Where::IN_PLAY_ON_SCREEN},
    {SoundKind::SHOOT_09, "prefabs/sounds/shoot-09", 1.0f, Where::IN_PLAY_ON_SCREEN},
    {SoundKind::DESTROY_01, "prefabs/sounds/destroy-01", 1.0f, Where::IN_PLAY_ON_SCREEN},
    {SoundKind::DRILL, "prefabs/sounds/drill", 0.8f, Where::IN_PLAY_ON_SCREEN},
    {SoundKind::LASER, "prefabs/sounds/laser", 0.5f, Where::IN_PLAY_ON_SCREEN},
    {SoundKind::TAKE, "prefabs/sounds/take", 1.0f, Where::IN_PLAY_ON_SCREEN},
    {SoundKind::ROCKET_LAUNCH, "prefabs/sounds/rocket-launch", 1.0f, Where::IN_PLAY_ON_SCREEN},
    {SoundKind::SHIELD, "prefabs/sounds/shield-sound", 1.4f, Where::IN_PLAY_ON_SCREEN},
    {SoundKind::SLOW_AREA, "prefabs/sounds/slow-area-sound", 1.0f, Where::IN_PLAY_ON_SCREEN},
    {SoundKind::MINE_SET, "prefabs/sounds/mine-set-sound", 1.0f, Where::IN_PLAY_ON_SCREEN},
    {SoundKind::MINE_SMOKE, "prefabs/sounds/mine-smoke-sound", 1.4f, Where::IN_PLAY_ON_SCREEN},
    {SoundKind::BUILD_01, "prefabs/sounds/build-01", 0.9f, Where::ON_SCREEN},
    {SoundKind::QUEST_NEW, "prefabs/sounds/quest-new", 1.2f, Where::ON_SCREEN},
    {SoundKind::QUEST_RADAR_NEW, "prefabs/sounds/quest-radar-place", 1.2f, Where::ON_SCREEN},
    {SoundKind::MOTOR, "prefabs/sounds/motor-sound", 2.0f, Where::ANYWHERE},
    {SoundKind::CLICK, "prefabs/sounds/click", 1.0f, Where::ANYWHERE, true},
}};

// Gives the position in both SOUNDS and the cache list. A kind without a row falls back to row 0,
// SHOOT_01.
size_t indexOf(SoundKind kind) {
  for (size_t i = 0; i < SOUNDS.size(); ++i)
    if (SOUNDS[i].kind == kind) return i;
  return 0;
}

const SoundData& data(SoundKind kind) { return SOUNDS[indexOf(kind)]; }

// One cache per table row, in the same order, so indexOf() serves both. The vector is filled once
// and never grows, which keeps the returned references valid.
PrefabCache& cache(SoundKind kind) {
  static std::vector<PrefabCache> caches = [] {
    std::vector<PrefabCache> all;
    for (const SoundData& d : SOUNDS) all.emplace_back(d.path);
    return all;
  }();
  return caches[indexOf(kind)];
}

// The sound switch overrules everything, even kinds that may play anywhere. Coordinates matter
// only for the two on-screen conditions.
bool allowed(const SoundData& d, float x, float y) {
  if (!Settings::soundsEnabled) return false;
  Instance& in = Instance::GET();
  switch (d.where) {
    case Where::IN_PLAY_ON_SCREEN: return in.gameData.isSoundEnabledScene() && in.camEdgesTracker.isOnScreen(x, y);
    case Where::ON_SCREEN: return in.camEdgesTracker.isOnScreen(x, y);
    case Where::ANYWHERE: return true;
  }
  // Reached only by a value outside the enum.
  return false;
}

}  // namespace

const char* SoundEffect::templatePath(SoundKind kind) { return data(kind).path; }

float SoundEffect::lifetimeOf(SoundKind kind) { return data(kind).lifetime; }

void SoundEffect::preload(SoundKind kind) { cache(kind).get(); }

void SoundEffect::resetCachesForTests() {
  // Only the loaded prefab is dropped; the cache objects stay in place, so references to them
  // hold.
  for (const SoundData& d : SOUNDS) cache(d.kind).prefab.reset();
}

eng::GameObject* SoundEffect::createIfNeeded(SoundKind kind, float x, float y) {
  const SoundData& d = data(kind);
  if (!allowed(d, x, y)) return nullptr;
  eng::Scene* scene = eng::SceneManager::activeScene();
  if (!scene) return nullptr;
  const eng::Vec2 at = d.where == Where::ANYWHERE ? eng::Vec2{} : eng::Vec2{x, y};
  eng::GameObject* object = eng::instantiate(cache(kind).get(), *scene, at, 0.0f);
  if (!object) return nullptr;
  // Without this the clip could sound twice, once from the source and once from start().
  if (d.outlivesScene)
    if (eng::AudioSource* source = object->getComponent<eng::AudioSource>()) source->playOnAwake = false;
  // The defaults are CLICK and a lifetime of 0, so both fields must be set before the component
  // first runs; otherwise update() would remove the copy straight away.
  SoundEffect* effect = object->addComponent<SoundEffect>();
  effect->kind = kind;
  effect->lifetime = d.lifetime;
  return object;
}

void SoundEffect::start() {
  if (!data(kind).outlivesScene) return;
  // Straight to the device: the voice outlives this object and its scene.
  eng::AudioSource* source = gameObject().getComponent<eng::AudioSource>();
  // A clip that has not loaded by now is skipped, not played later.
  if (source && source->clip && source->clip->isLoaded())
    eng::Audio::device().play(*source->clip, source->volume, false);
}

// A laser sound starts at 0.5 s; with frames of 0.25 s it reaches 0 and goes on the second update.
void SoundEffect::update() {
  lifetime -= eng::Time::deltaTime();
  if (lifetime <= 0.0f) eng::destroy(&gameObject());
}

// The volume is written to the copy's source only, so the template and other copies keep theirs.
// It is not clamped here.
void DestroySound01::createIfNeeded(float x, float y, float volume) {
  eng::GameObject* object = SoundEffect::createIfNeeded(SoundKind::DESTROY_01, x, y);
  if (!object) return;
  if (eng::AudioSource* source = object->getComponent<eng::AudioSource>()) source->volume = volume;
}
