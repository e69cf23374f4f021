// What the program needs of a backend: events into Input, a drawn frame, screenshots.
// The window backend and the headless one share the drawing code.
#pragma once

#include <memory>
#include <string>

namespace eng {

struct BackendOptions {
  bool headless = false;
  int width = 1280;
  int height = 720;
  bool vsync = true;
  std::string title = "gridtanks";
};

class Backend {
 public:
  // nullptr (with a log line) when the backend cannot start.
  static std::unique_ptr<Backend> create(const BackendOptions& options);
  virtual ~Backend() = default;

  // Feeds pending window, mouse, touch, key and pad events into Input and the
  // engine (pause on focus loss, quit on close). False once the window is closed.
  virtual bool pumpEvents() = 0;
  // Draws the active scene through its camera, then the interface.
  virtual void render() = 0;
  // A frame nobody looks at: what the game reads of a drawn frame (the screen size, the
  // interface layout) is brought up to date, but no pixel is drawn. A screenshot taken
  // after it draws the frame first.
  virtual void skipDrawing() = 0;
  virtual bool saveScreenshot(const std::string& pngPath) = 0;
  virtual void toggleFullscreen() = 0;
  virtual bool headless() const = 0;
};

}  // namespace eng
