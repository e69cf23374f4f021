/*
 * Replays a parsed script by feeding its events into Input and Engine just before a frame runs.
 * One call applies the events due by that frame, gathers touches per finger, adds an entry for
 * held fingers that have no line, and submits the touches as one list. The position in the script
 * and the fingers held down carry over between calls, so frames must come in order.
 */
#include "engine/platform/InputScriptPlayer.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"

namespace eng {

InputScriptPlayer::InputScriptPlayer(InputScript script, std::string fileName, ElementFinder findElement)
    : script_(std::move(script)), fileName_(std::move(fileName)), findElement_(std::move(findElement)) {}

bool InputScriptPlayer::beforeFrame(int frame) {
  const auto& events = script_.events();
  std::map<int, Touch> touches;  // this frame's, by finger
  bool clicked = false;
  for (; next_ < events.size() && events[next_].frame <= frame; ++next_) {
    const ScriptEvent& e = events[next_];
    switch (e.kind) {
      case ScriptEvent::Kind::Axis: Input::setAxis(e.name, e.value); break;
      case ScriptEvent::Kind::Touch: touches[e.fingerId] = {e.fingerId, e.position, {}, e.phase}; break;
      case ScriptEvent::Kind::Click: clicked = click(e, touches); break;
      case ScriptEvent::Kind::Pause: Engine::setApplicationPaused(true); break;
      case ScriptEvent::Kind::Resume: Engine::setApplicationPaused(false); break;
      // Steps past the quit event before leaving. Touches gathered for this frame are dropped, as
      // the frame does not run.
      case ScriptEvent::Kind::Quit: ++next_; return false;
      case ScriptEvent::Kind::Size: break;  // the program sized the screen from it at the start
    }
  }

  // Fingers without a line this frame: a click's lifts, the others hold still.
  for (const auto& [id, f] : down_)
    if (!touches.count(id))
      touches[id] = {id, f.position, {}, f.releaseFrame == frame ? TouchPhase::Ended : TouchPhase::Stationary};
  if (touches.empty()) return true;

  std::vector<Touch> list;
  for (auto& [id, t] : touches) {
    auto held = down_.find(id);
    // Movement is measured from the position stored for the held finger; a began, or a canceled
    // finger that was never down, keeps a zero delta.
    if (held != down_.end() && t.phase != TouchPhase::Began) t.deltaPosition = t.position - held->second.position;
    bool stays = t.phase == TouchPhase::Began || t.phase == TouchPhase::Moved || t.phase == TouchPhase::Stationary;
    if (stays) {
      Finger& f = down_[id];
      // A click at frame 5 is due for release at 6, where the fill-in loop above reports it as
      // ended at the same position.
      if (t.phase == TouchPhase::Began) f.releaseFrame = clicked && id == kClickFinger ? frame + 1 : 0;
      f.position = t.position;
    } else {
      down_.erase(id);
    }
    if (id == kClickFinger) {
      Input::setMousePosition(t.position);
      Input::setMouseButton(0, stays);
    }
    list.push_back(t);
  }
  Input::overrideTouches(std::move(list));
  return true;
}

bool InputScriptPlayer::click(const ScriptEvent& e, std::map<int, Touch>& touches) {
  std::optional<Rect> rect = findElement_ ? findElement_(e.name) : std::nullopt;
  if (!rect) {
    Log::warning(fileName_ + ":" + std::to_string(e.line) + ": no active interface element named '" + e.name +
                 "' to click");
    return false;
  }
  touches[kClickFinger] = {kClickFinger, rect->center(), {}, TouchPhase::Began};
  return true;
}

}  // namespace eng
