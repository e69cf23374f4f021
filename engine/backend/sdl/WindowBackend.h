// A resizable window with vsync: F11 toggles fullscreen, events go to Input through
// SdlEventTranslator, frames are drawn by the shared FrameRenderer. Under
// SDL_VIDEODRIVER=dummy only the software renderer exists, so it is the fallback.
#pragma once

#include <SDL2/SDL.h>

#include <memory>

#include "engine/backend/Backend.h"
#include "engine/backend/sdl/SdlEvents.h"

namespace eng {

class FrameRenderer;
class SdlSink;

class WindowBackend final : public Backend {
 public:
  // nullptr (logged) when SDL cannot open a window.
  static std::unique_ptr<WindowBackend> create(const BackendOptions& options);
  ~WindowBackend() override;

  bool pumpEvents() override;
  void render() override;
  // A window shows every frame.
  void skipDrawing() override { render(); }
  // Draws the current state once more and writes it, without showing it.
  bool saveScreenshot(const std::string& pngPath) override;
  void toggleFullscreen() override;
  bool headless() const override { return false; }

 private:
  WindowBackend(SDL_Window* window, SDL_Renderer* renderer, uint32_t subsystems);
  void updateScreen();

  SDL_Window* window_;
  SDL_Renderer* renderer_;
  uint32_t subsystems_;
  std::unique_ptr<SdlSink> sink_;
  std::unique_ptr<FrameRenderer> frame_;
  SdlEventTranslator input_;
  bool closed_ = false;
};

}  // namespace eng
