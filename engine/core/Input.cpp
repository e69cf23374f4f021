/*
 * Collects raw pointer, key and mouse events in one static State and turns them into a stable view
 * per frame. The feeding calls change the fingers map and the mouseDown and keyDown arrays;
 * beginFrame then derives the touch list and the button and key states that the getters read. It
 * has to run once per frame, after the feeding and before the game reads. Axes and the mouse
 * position skip this step and show a new value at once.
 */
#include "engine/core/Input.h"

#include <algorithm>
#include <array>
#include <map>

namespace eng {
namespace {

struct Finger {
  Vec2 position{};
  Vec2 framePosition{};  // where it was at the last frame
  bool down = false;
  bool pressedSinceFrame = false;
  bool releasedSinceFrame = false;
  bool canceled = false;
  bool reportedBegan = false;
};

struct State {
  std::map<int, Finger> fingers;
  std::vector<Touch> touches;
  std::vector<Touch> overridden;
  bool hasOverride = false;
  float horizontal = 0.0f;
  float vertical = 0.0f;
  Vec2 mouse{};
  // Latest fed state; beginFrame shifts mouseNow into mouseWas and then copies this into mouseNow,
  // so a button can't change halfway through a frame. The key arrays work the same way.
  std::array<bool, 3> mouseDown{};
  std::array<bool, 3> mouseWas{};
  std::array<bool, 3> mouseNow{};
  std::array<bool, static_cast<size_t>(Key::Count)> keyDown{};
  std::array<bool, static_cast<size_t>(Key::Count)> keyWas{};
  std::array<bool, static_cast<size_t>(Key::Count)> keyNow{};
  Input::PointerQuery pointerQuery;
};

State& s() {
  static State state;
  return state;
}

}  // namespace

int Input::touchCount() { return static_cast<int>(s().touches.size()); }
// Throws std::out_of_range for an index outside 0..touchCount()-1. The reference lasts only until
// beginFrame rebuilds the list.
const Touch& Input::getTouch(int index) { return s().touches.at(static_cast<size_t>(index)); }
const std::vector<Touch>& Input::touches() { return s().touches; }

float Input::getAxisRaw(std::string_view name) {
  if (name == "Horizontal") return s().horizontal;
  if (name == "Vertical") return s().vertical;
  return 0.0f;
}

Vec2 Input::mousePosition() { return s().mouse; }

bool Input::getMouseButton(int b) { return b >= 0 && b < 3 && s().mouseNow[static_cast<size_t>(b)]; }
bool Input::getMouseButtonDown(int b) {
  // A press is an edge between two frames: was false and now true gives true, and the next frame,
  // with both true, gives false.
  return b >= 0 && b < 3 && s().mouseNow[static_cast<size_t>(b)] && !s().mouseWas[static_cast<size_t>(b)];
}
bool Input::getMouseButtonUp(int b) {
  return b >= 0 && b < 3 && !s().mouseNow[static_cast<size_t>(b)] && s().mouseWas[static_cast<size_t>(b)];
}
bool Input::getKey(Key k) { return s().keyNow[static_cast<size_t>(k)]; }
bool Input::getKeyDown(Key k) { return s().keyNow[static_cast<size_t>(k)] && !s().keyWas[static_cast<size_t>(k)]; }

bool Input::isPointerOverUI(int fingerId) {
  State& st = s();
  if (!st.pointerQuery) return false;
  // A negative id stands for the mouse; other ids are looked up in this frame's touches, and one
  // that isn't there counts as not over the interface.
  if (fingerId < 0) return st.pointerQuery(st.mouse);
  for (const Touch& t : st.touches)
    if (t.fingerId == fingerId) return st.pointerQuery(t.position);
  return false;
}

void Input::pointerDown(int id, Vec2 p) {
  Finger& f = s().fingers[id];
  // Only a new press resets the phase flags. A repeated down for a held finger just updates its
  // position, so it doesn't report Began again.
  if (!f.down) {
    f.pressedSinceFrame = true;
    f.releasedSinceFrame = false;
    f.reportedBegan = false;
    f.framePosition = p;
  }
  f.down = true;
  f.canceled = false;
  f.position = p;
}

void Input::pointerMove(int id, Vec2 p) {
  auto it = s().fingers.find(id);
  if (it != s().fingers.end() && it->second.down) it->second.position = p;
}

void Input::pointerUp(int id, Vec2 p) {
  auto it = s().fingers.find(id);
  if (it == s().fingers.end() || !it->second.down) return;
  it->second.position = p;
  // The entry stays in the map after the lift, because beginFrame still has to report Ended before
  // erasing it.
  it->second.down = false;
  it->second.releasedSinceFrame = true;
}

void Input::pointerCancel(int id) {
  auto it = s().fingers.find(id);
  if (it == s().fingers.end()) return;
  it->second.down = false;
  it->second.canceled = true;
}

void Input::setAxis(std::string_view name, float value) {
  value = std::clamp(value, -1.0f, 1.0f);
  if (name == "Horizontal") s().horizontal = value;
  if (name == "Vertical") s().vertical = value;
}

void Input::setKey(Key key, bool down) { s().keyDown[static_cast<size_t>(key)] = down; }
void Input::setMouseButton(int b, bool down) {
  if (b >= 0 && b < 3) s().mouseDown[static_cast<size_t>(b)] = down;
}
void Input::setMousePosition(Vec2 p) { s().mouse = p; }

void Input::overrideTouches(std::vector<Touch> touches) {
  s().overridden = std::move(touches);
  s().hasOverride = true;
}

void Input::beginFrame() {
  State& st = s();
  // The shift to the previous state must come before the copy of the new one, or Was and Now would
  // be equal and no edge would show.
  st.mouseWas = st.mouseNow;
  st.mouseNow = st.mouseDown;
  st.keyWas = st.keyNow;
  st.keyNow = st.keyDown;
  st.touches.clear();
  if (st.hasOverride) {
    st.touches = std::move(st.overridden);
    st.overridden.clear();
    st.hasOverride = false;
    // An override lasts one frame. The fingers are left as they are, so their unreported changes
    // wait for the next frame without an override.
    return;
  }
  for (auto it = st.fingers.begin(); it != st.fingers.end();) {
    int id = it->first;
    Finger& f = it->second;
    Touch t;
    t.fingerId = id;
    t.position = f.position;
    t.deltaPosition = f.position - f.framePosition;
    bool erase = false;
    // Checked first, so cancellation wins over a press or a lift that is still unreported.
    if (f.canceled) {
      t.phase = TouchPhase::Canceled;
      erase = true;
    } else if (f.pressedSinceFrame && !f.reportedBegan) {
      // A press and release within one frame still shows Began first, Ended next frame.
      t.phase = TouchPhase::Began;
      t.deltaPosition = {};
      f.reportedBegan = true;
      f.pressedSinceFrame = false;
    } else if (f.releasedSinceFrame || !f.down) {
      t.phase = TouchPhase::Ended;
      erase = true;
    } else {
      t.phase = t.deltaPosition == Vec2{} ? TouchPhase::Stationary : TouchPhase::Moved;
    }
    // Moves the base for the next delta: a finger going from x 10 to 14 reports 4 now, and 0 next
    // frame if it rests.
    f.framePosition = f.position;
    st.touches.push_back(t);
    it = erase ? st.fingers.erase(it) : std::next(it);
  }
}

void Input::setPointerOverUIQuery(PointerQuery query) { s().pointerQuery = std::move(query); }

void Input::reset() {
  // The query is installed by other code rather than fed as input, so it survives the reset while
  // the rest returns to defaults.
  PointerQuery keep = std::move(s().pointerQuery);
  s() = State{};
  s().pointerQuery = std::move(keep);
}

}  // namespace eng
