/*
 * Translates SDL events into calls on Input and tells the caller, through Result, about quitting,
 * resizing and fullscreen. setScreen() has to give the frame size and pixel scale before pointer
 * events can be placed. handle() takes one event at a time and remembers what is held: the mouse
 * button, fingers, direction keys and the open controller. Directions are only recorded there;
 * applyAxes() combines them with the controller and passes them on, so it belongs after a round of
 * events. Losing focus or being minimised lets go of held input and pauses the application.
 */
#include "engine/backend/sdl/SdlEvents.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"

namespace eng {
namespace {

// The values index held_.
enum Direction { kLeft, kRight, kUp, kDown };

struct KeyBinding {
  SDL_Scancode code;
  Key key;
};

// F11 is not listed because handle() treats it separately.
constexpr std::array<KeyBinding, 8> kKeys = {{{SDL_SCANCODE_ESCAPE, Key::Escape},
                                              {SDL_SCANCODE_SPACE, Key::Space},
                                              {SDL_SCANCODE_RETURN, Key::Return},
                                              {SDL_SCANCODE_KP_ENTER, Key::Return},
                                              {SDL_SCANCODE_AC_BACK, Key::Back},
                                              {SDL_SCANCODE_F1, Key::F1},
                                              {SDL_SCANCODE_F2, Key::F2},
                                              {SDL_SCANCODE_F3, Key::F3}}};

struct AxisBinding {
  SDL_Scancode code;
  Direction direction;
};

// Scancodes, so WASD sits under the same fingers on any keyboard layout.
constexpr std::array<AxisBinding, 8> kAxisKeys = {{{SDL_SCANCODE_LEFT, kLeft},
                                                   {SDL_SCANCODE_A, kLeft},
                                                   {SDL_SCANCODE_RIGHT, kRight},
                                                   {SDL_SCANCODE_D, kRight},
                                                   {SDL_SCANCODE_UP, kUp},
                                                   {SDL_SCANCODE_W, kUp},
                                                   {SDL_SCANCODE_DOWN, kDown},
                                                   {SDL_SCANCODE_S, kDown}}};

// A share of the stick's full travel, below which it counts as centred.
constexpr float kStickDeadZone = 0.25f;

// The engine's order differs from SDL's, which puts the middle button before the right. Other
// buttons give -1, and handle() passes no press on for them.
int mouseButton(uint8_t sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

float stick(SDL_GameController* pad, SDL_GameControllerAxis axis) {
  // SDL's range is -32768 to 32767, so the lowest value comes out just below -1 and needs the
  // clamp. A reading of 8000 is about 0.24 and becomes 0; 16384 passes as about 0.5.
  float v = static_cast<float>(SDL_GameControllerGetAxis(pad, axis)) / 32767.0f;
  return std::abs(v) < kStickDeadZone ? 0.0f : std::clamp(v, -1.0f, 1.0f);
}

}  // namespace

SDL_GameController* SdlEventTranslator::pad() const {
  return padId_ >= 0 ? SDL_GameControllerFromInstanceID(padId_) : nullptr;
}

SdlEventTranslator::~SdlEventTranslator() {
  if (SDL_GameController* p = pad()) SDL_GameControllerClose(p);
}

void SdlEventTranslator::setScreen(int width, int height, Vec2 pixelsPerPoint) {
  // At least 1, so that the upper limits in toScreen() are never below 0, which std::clamp
  // requires.
  width_ = std::max(1, width);
  height_ = std::max(1, height);
  pixelsPerPoint_ = pixelsPerPoint;
}

Vec2 SdlEventTranslator::toScreen(float x, float y) const {
  // SDL counts rows from the top; the engine from the bottom.
  float px = x * pixelsPerPoint_.x, py = y * pixelsPerPoint_.y;
  // In a frame 600 high at 2 pixels per point, y 0 gives 599 and y 299 gives 1. The clamp keeps a
  // pointer dragged out of the window on the frame's edge.
  return {std::clamp(px, 0.0f, static_cast<float>(width_ - 1)),
          std::clamp(static_cast<float>(height_ - 1) - py, 0.0f, static_cast<float>(height_ - 1))};
}

// Either reason is enough to pause, so a window restored without focus stays paused.
void SdlEventTranslator::setPaused() { Engine::setApplicationPaused(!focused_ || minimized_); }

// Once the window is left, the matching release events may not arrive, so held input is ended
// here. Pointers are cancelled rather than lifted, and with mouseDown_ and fingers_ cleared a late
// release sends no pointerUp.
void SdlEventTranslator::releaseAll() {
  if (mouseDown_) Input::pointerCancel(0);
  mouseDown_ = false;
  for (auto& [sdlId, id] : fingers_) Input::pointerCancel(id);
  fingers_.clear();
  // The axes themselves change at the next applyAxes().
  std::fill(std::begin(held_), std::end(held_), false);
  for (const KeyBinding& k : kKeys) Input::setKey(k.key, false);
  Input::setKey(Key::F11, false);
  for (int b = 0; b < 3; ++b) Input::setMouseButton(b, false);
}

void SdlEventTranslator::openPad(int deviceIndex) {
  // One controller at a time: further ones are ignored while the first is open.
  if (pad() || !SDL_IsGameController(deviceIndex)) return;
  if (SDL_GameController* opened = SDL_GameControllerOpen(deviceIndex))
    padId_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(opened));
}

SdlEventTranslator::Result SdlEventTranslator::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT: return Result::Quit;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE: return Result::Quit;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          focused_ = false;
          releaseAll();
          setPaused();
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          focused_ = true;
          setPaused();
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
          minimized_ = true;
          releaseAll();
          setPaused();
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
          minimized_ = false;
          setPaused();
          break;
        // The stored size stays as it was until setScreen() is called with the new one.
        case SDL_WINDOWEVENT_SIZE_CHANGED: return Result::Resized;
        default: break;
      }
      return Result::None;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) return Result::None;  // a real touch comes as its own finger
      bool down = e.type == SDL_MOUSEBUTTONDOWN;
      Vec2 at = toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      Input::setMousePosition(at);
      int b = mouseButton(e.button.button);
      if (b >= 0) Input::setMouseButton(b, down);
      // Only the left button acts as pointer 0. Its release counts only after a press seen here,
      // so one already cancelled by releaseAll() is not lifted as well.
      if (b == 0) {
        if (down)
          Input::pointerDown(0, at);
        else if (mouseDown_)
          Input::pointerUp(0, at);
        mouseDown_ = down;
      }
      return Result::None;
    }
    case SDL_MOUSEMOTION: {
      if (e.motion.which == SDL_TOUCH_MOUSEID) return Result::None;
      Vec2 at = toScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
      Input::setMousePosition(at);
      if (mouseDown_) Input::pointerMove(0, at);
      return Result::None;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // SDL gives touches as 0 to 1 of the window. They are turned into points first because
      // toScreen() multiplies by the scale again: x 0.5 of 800 pixels at scale 2 is 200 points,
      // then pixel 400.
      Vec2 at = toScreen(e.tfinger.x * static_cast<float>(width_) / pixelsPerPoint_.x,
                         e.tfinger.y * static_cast<float>(height_) / pixelsPerPoint_.y);
      auto it = fingers_.find(e.tfinger.fingerId);
      if (e.type == SDL_FINGERDOWN) {
        // Numbers start at 1 because 0 is the mouse. With fingers 1 and 2 down, lifting the first
        // frees 1 for the next touch.
        if (it == fingers_.end()) {
          // The smallest number from 1 not taken by a finger still down.
          int id = 1;
          while (std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& f) { return f.second == id; })) ++id;
          it = fingers_.emplace(e.tfinger.fingerId, id).first;
        }
        Input::pointerDown(it->second, at);
      } else if (it != fingers_.end()) {
        if (e.type == SDL_FINGERMOTION) {
          Input::pointerMove(it->second, at);
        } else {
          Input::pointerUp(it->second, at);
          // Erased after the call above, which still needs the entry's number.
          fingers_.erase(it);
        }
      }
      return Result::None;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      bool down = e.type == SDL_KEYDOWN;
      SDL_Scancode code = e.key.keysym.scancode;
      if (code == SDL_SCANCODE_F11) {
        Input::setKey(Key::F11, down);
        // Key repeat is left out, so holding F11 switches once.
        return down && !e.key.repeat ? Result::ToggleFullscreen : Result::None;
      }
      for (const KeyBinding& k : kKeys)
        if (k.code == code) Input::setKey(k.key, down);
      for (const AxisBinding& a : kAxisKeys)
        if (a.code == code) held_[a.direction] = down;
      return Result::None;
    }
    case SDL_CONTROLLERDEVICEADDED: openPad(e.cdevice.which); return Result::None;
    case SDL_CONTROLLERDEVICEREMOVED:
      // Here `which` is an instance id, while the added event carries a device index; only the id
      // can be compared with padId_.
      if (e.cdevice.which == padId_) {
        if (SDL_GameController* p = pad()) SDL_GameControllerClose(p);
        padId_ = -1;
      }
      return Result::None;
    default: return Result::None;
  }
}

// For each axis the keys come first, then the D-pad, then the left stick; a later source is asked
// only while the earlier ones give 0. Left and right held together cancel to 0, which lets the
// controller decide.
void SdlEventTranslator::applyAxes() {
  float h = static_cast<float>(held_[kRight]) - static_cast<float>(held_[kLeft]);
  float v = static_cast<float>(held_[kUp]) - static_cast<float>(held_[kDown]);
  if (SDL_GameController* p = pad()) {
    if (h == 0.0f)
      h = static_cast<float>(SDL_GameControllerGetButton(p, SDL_CONTROLLER_BUTTON_DPAD_RIGHT)) -
          static_cast<float>(SDL_GameControllerGetButton(p, SDL_CONTROLLER_BUTTON_DPAD_LEFT));
    if (v == 0.0f)
      v = static_cast<float>(SDL_GameControllerGetButton(p, SDL_CONTROLLER_BUTTON_DPAD_UP)) -
          static_cast<float>(SDL_GameControllerGetButton(p, SDL_CONTROLLER_BUTTON_DPAD_DOWN));
    if (h == 0.0f) h = stick(p, SDL_CONTROLLER_AXIS_LEFTX);
    if (v == 0.0f) v = -stick(p, SDL_CONTROLLER_AXIS_LEFTY);  // the stick's y grows downwards
  }
  // Sent only on a change, so an axis value set elsewhere is not overwritten while nothing moves
  // here.
  if (h != appliedH_) Input::setAxis("Horizontal", h);
  if (v != appliedV_) Input::setAxis("Vertical", v);
  appliedH_ = h;
  appliedV_ = v;
}

}  // namespace eng
