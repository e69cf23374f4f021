// Input state for one frame: touches (the mouse is finger 0), mouse, keys and the raw axes.
// A backend or a test feeds it; the game only reads it. Positions are in screen pixels
// with the origin at the bottom left.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position{};
  Vec2 deltaPosition{};
  TouchPhase phase = TouchPhase::Began;
};

enum class Key { Escape, Space, Return, Back, F1, F2, F3, F11, Count };

class Input {
 public:
  static int touchCount();
  static const Touch& getTouch(int index);
  static const std::vector<Touch>& touches();
  // "Horizontal" and "Vertical": -1, 0 or 1 from keys, or a stick's value.
  static float getAxisRaw(std::string_view name);
  static Vec2 mousePosition();
  static bool getMouseButton(int button);
  static bool getMouseButtonDown(int button);
  static bool getMouseButtonUp(int button);
  static bool getKey(Key key);
  static bool getKeyDown(Key key);
  // Whether the pointer (a finger, or the mouse for -1) is over an interface element.
  static bool isPointerOverUI(int fingerId = -1);

  // Feeding side. Pointer events accumulate between frames; beginFrame turns them into
  // this frame's touches with their phases.
  static void pointerDown(int fingerId, Vec2 position);
  static void pointerMove(int fingerId, Vec2 position);
  static void pointerUp(int fingerId, Vec2 position);
  static void pointerCancel(int fingerId);
  static void setAxis(std::string_view name, float value);
  static void setKey(Key key, bool down);
  static void setMouseButton(int button, bool down);
  static void setMousePosition(Vec2 position);
  // Replaces this frame's touches outright (scripted input with explicit phases).
  static void overrideTouches(std::vector<Touch> touches);
  static void beginFrame();
  using PointerQuery = std::function<bool(Vec2 screenPosition)>;
  static void setPointerOverUIQuery(PointerQuery query);
  static void reset();
};

}  // namespace eng
