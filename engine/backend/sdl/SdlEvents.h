// Turns SDL events into Input and engine calls: the mouse is finger 0, real touches keep
// their own fingers (SDL's ids mapped to small numbers from 1), arrows and WASD (and a
// gamepad's left stick or d-pad) give the raw "Horizontal" and "Vertical" axes, focus loss
// or minimising pauses the application. Positions reach Input in pixels with the origin at
// the bottom left.
#pragma once

#include <cstdint>
#include <map>

#include "engine/core/Math.h"

union SDL_Event;
struct _SDL_GameController;

namespace eng {

class SdlEventTranslator {
 public:
  enum class Result { None, Quit, ToggleFullscreen, Resized };

  SdlEventTranslator() = default;
  ~SdlEventTranslator();
  SdlEventTranslator(const SdlEventTranslator&) = delete;
  SdlEventTranslator& operator=(const SdlEventTranslator&) = delete;

  // The drawable size in pixels, and pixels per window coordinate (high-DPI windows).
  void setScreen(int width, int height, Vec2 pixelsPerPoint = {1.0f, 1.0f});
  Result handle(const SDL_Event& event);
  // After a batch of events: writes the axes from the keys, else from the stick.
  void applyAxes();

 private:
  Vec2 toScreen(float windowX, float windowY) const;
  void setPaused();
  void releaseAll();
  void openPad(int deviceIndex);
  _SDL_GameController* pad() const;

  int width_ = 1;
  int height_ = 1;
  Vec2 pixelsPerPoint_{1.0f, 1.0f};
  bool mouseDown_ = false;
  std::map<int64_t, int> fingers_;  // SDL finger id -> ours
  // Held direction keys: left, right, up, down.
  bool held_[4] = {false, false, false, false};
  // What the keys and pad last said; axes are written only when that changes, so a
  // scripted axis is not overwritten by idle keys.
  float appliedH_ = 0.0f;
  float appliedV_ = 0.0f;
  bool focused_ = true;
  bool minimized_ = false;
  int32_t padId_ = -1;  // joystick instance id of the open pad
};

}  // namespace eng
