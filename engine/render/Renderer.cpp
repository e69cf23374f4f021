/*
 * Tracks enabled renderers and cameras per scene and answers which renderers a view shows, in draw
 * order. Enabling a renderer adds it to the scene's RenderWorld, which writes its slot and serial
 * into the renderer itself; disabling uses that slot to remove it without a search. The lists hold
 * plain pointers and own nothing.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <mutex>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"

namespace eng {
namespace {

constexpr int kDefaultLayer = 3;
// Breaks the build if the layer list is reordered without updating the index.
static_assert(kSortingLayers[kDefaultLayer] == "Default");

bool overlaps(const Rect& a, const Rect& b) {
  return a.x <= b.xMax() && b.x <= a.xMax() && a.y <= b.yMax() && b.y <= a.yMax();
}

}  // namespace

int sortingLayerIndex(std::string_view name) {
  auto it = std::find(kSortingLayers.begin(), kSortingLayers.end(), name);
  if (it != kSortingLayers.end()) return static_cast<int>(it - kSortingLayers.begin());
  // The lock guards the set of names already reported, which is shared by all callers.
  static std::mutex mutex;
  static std::set<std::string, std::less<>> logged;
  std::lock_guard lock(mutex);
  if (logged.emplace(name).second) Log::warning("Unknown sorting layer \"" + std::string(name) + "\", using Default");
  return kDefaultLayer;
}

Renderer::Renderer(Kind kind) : kind_(kind), layerIndex_(kDefaultLayer) {}

void Renderer::setSortingLayer(std::string_view name) {
  // Keeps the name as given even when it is unknown; only the index falls back to Default.
  sortingLayer_ = name;
  layerIndex_ = eng::sortingLayerIndex(name);
}

void Renderer::onEnable() { scene().system<RenderWorld>().add(*this); }
void Renderer::onDisable() {
  if (world_) world_->remove(*this);
}

RenderWorld::RenderWorld(Scene&) {}

RenderWorld::~RenderWorld() {
  // Clears the back pointers so that a renderer disabled after the world is gone skips the remove
  // call.
  for (Renderer* r : renderers_) r->world_ = nullptr;
}

void RenderWorld::add(Renderer& r) {
  if (r.world_) return;
  r.world_ = this;
  r.worldSlot_ = renderers_.size();
  r.enableSerial_ = nextSerial_++;
  renderers_.push_back(&r);
}

void RenderWorld::remove(Renderer& r) {
  if (r.world_ != this) return;
  size_t slot = r.worldSlot_;
  // Fills the gap with the last entry: removing A from [A, B, C] leaves [C, B], with C now in slot
  // 0. The changed order does no harm because visible sorts its result.
  renderers_[slot] = renderers_.back();
  renderers_[slot]->worldSlot_ = slot;
  renderers_.pop_back();
  r.world_ = nullptr;
}

void RenderWorld::add(Camera& camera) {
  if (std::find(cameras_.begin(), cameras_.end(), &camera) == cameras_.end()) cameras_.push_back(&camera);
}

// Keeps the order of the rest, so the next camera in line becomes the main one.
void RenderWorld::remove(Camera& camera) { std::erase(cameras_, &camera); }

void RenderWorld::visible(const Rect& view, std::vector<Renderer*>& out) const {
  out.clear();
  for (Renderer* r : renderers_)
    if (overlaps(r->worldBounds(), view)) out.push_back(r);
  std::sort(out.begin(), out.end(), [](const Renderer* a, const Renderer* b) {
    if (a->sortingLayerIndex() != b->sortingLayerIndex()) return a->sortingLayerIndex() < b->sortingLayerIndex();
    if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() < b->sortingOrder();
    // Serials are unique within a world, so equal layers and orders still sort the same way each
    // frame.
    return a->enableSerial() < b->enableSerial();
  });
}

}  // namespace eng
