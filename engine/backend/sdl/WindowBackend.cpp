/*
 * Owns the SDL window and renderer and connects them to input and drawing. create() starts SDL and
 * builds the object; after that pumpEvents feeds the translator and render draws the active scene
 * and presents it. updateScreen is the one place that passes the drawable size on to Screen and
 * the input translator, so both work with the same pixels.
 */
#include "engine/backend/sdl/WindowBackend.h"

#include <string>

#include "engine/backend/sdl/FrameRenderer.h"
#include "engine/backend/sdl/SdlSink.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/System.h"
#include "engine/resources/Image.h"

namespace eng {

std::unique_ptr<WindowBackend> WindowBackend::create(const BackendOptions& options) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::error(std::string("Cannot open the window: ") + SDL_GetError());
    return nullptr;
  }
  // Records what was really started, so that SDL_QuitSubSystem, here or in the destructor,
  // balances exactly those starts.
  uint32_t subsystems = SDL_INIT_VIDEO;
  // A machine without pads still plays.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) subsystems |= SDL_INIT_GAMECONTROLLER;
  SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        options.width, options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* renderer = nullptr;
  if (window) {
    renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer) {
    Log::error(std::string("Cannot open the window: ") + SDL_GetError());
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(subsystems);
    return nullptr;
  }
  std::unique_ptr<WindowBackend> backend(new WindowBackend(window, renderer, subsystems));
  backend->updateScreen();
  return backend;
}

// sink_ is declared before frame_, so it already exists when the FrameRenderer is built on it.
// Swapping the two members would break this.
WindowBackend::WindowBackend(SDL_Window* window, SDL_Renderer* renderer, uint32_t subsystems)
    : window_(window),
      renderer_(renderer),
      subsystems_(subsystems),
      sink_(std::make_unique<SdlSink>(renderer)),
      frame_(std::make_unique<FrameRenderer>(*sink_)) {}

WindowBackend::~WindowBackend() {
  // The frame renderer draws through the sink, so it has to go while the SDL renderer still
  // exists; the renderer in turn goes before its window.
  frame_.reset();
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(subsystems_);
}

void WindowBackend::updateScreen() {
  int pw = 0, ph = 0, ww = 0, wh = 0;
  SDL_GetRendererOutputSize(renderer_, &pw, &ph);
  SDL_GetWindowSize(window_, &ww, &wh);
  // When no usable drawable size is reported, Screen and the input translator keep the last one.
  if (pw < 1 || ph < 1) return;
  Screen::setSize(pw, ph);
  // A drawable 2560 pixels wide in a window 1280 wide gives 2.0, which scales window positions to
  // pixels.
  input_.setScreen(pw, ph,
                   {ww > 0 ? static_cast<float>(pw) / static_cast<float>(ww) : 1.0f,
                    wh > 0 ? static_cast<float>(ph) / static_cast<float>(wh) : 1.0f});
}

bool WindowBackend::pumpEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (input_.handle(e)) {
      // The rest of the queue is still handled after a quit. closed_ is not cleared again, so
      // later calls return false too.
      case SdlEventTranslator::Result::Quit: closed_ = true; break;
      case SdlEventTranslator::Result::ToggleFullscreen: toggleFullscreen(); break;
      case SdlEventTranslator::Result::Resized: updateScreen(); break;
      case SdlEventTranslator::Result::None: break;
    }
  }
  // Runs once after the whole batch, so the axes follow the state the last event left.
  input_.applyAxes();
  return !closed_;
}

void WindowBackend::render() {
  // The size is read again each frame, so drawing does not depend on a resize event having
  // arrived.
  updateScreen();
  frame_->draw(SceneManager::activeScene());
  SDL_RenderPresent(renderer_);
}

bool WindowBackend::saveScreenshot(const std::string& pngPath) {
  // The back buffer cannot be relied on after SDL_RenderPresent, so the scene is drawn again
  // before its pixels are read.
  frame_->draw(SceneManager::activeScene());
  std::optional<Image> image = frame_->readPixels();
  if (!image) {
    Log::error(std::string("Screenshot: cannot read the window: ") + SDL_GetError());
    return false;
  }
  return savePngFile(pngPath, *image);
}

void WindowBackend::toggleFullscreen() {
  // The desktop fullscreen flag contains the plain fullscreen bit, so this test is true for either
  // mode.
  bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
    Log::warning(std::string("Fullscreen switch failed: ") + SDL_GetError());
  updateScreen();
}

}  // namespace eng
