// Per-scene list of the enabled cameras and world renderers; the backend asks it what to
// draw instead of walking the object tree.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Scene.h"

namespace eng {

class Camera;
class Renderer;

class RenderWorld : public SceneSystem {
 public:
  explicit RenderWorld(Scene& scene);
  ~RenderWorld() override;

  void add(Renderer& renderer);
  void remove(Renderer& renderer);
  void add(Camera& camera);
  void remove(Camera& camera);

  // The first camera enabled and still enabled; nullptr when there is none.
  Camera* mainCamera() const { return cameras_.empty() ? nullptr : cameras_.front(); }

  // Renderers whose bounds meet `view`, back to front.
  void visible(const Rect& view, std::vector<Renderer*>& out) const;

 private:
  std::vector<Renderer*> renderers_;
  std::vector<Camera*> cameras_;
  uint64_t nextSerial_ = 1;
};

}  // namespace eng
