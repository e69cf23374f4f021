// Plays an input script into Input and the engine, one frame at a time.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/platform/InputScript.h"

namespace eng {

class InputScriptPlayer {
 public:
  // Screen rect (pixels, origin bottom left) of the first active interface element with
  // this name, or nothing.
  using ElementFinder = std::function<std::optional<Rect>(std::string_view name)>;

  InputScriptPlayer(InputScript script, std::string fileName, ElementFinder findElement);

  // Call before frame `frame` runs, with frames in order from 1: sets the axes, this
  // frame's touches (Input::overrideTouches, the mouse following finger 0), pause and
  // resume. False when the script quits here: the caller quits and frame `frame` does
  // not run.
  bool beforeFrame(int frame);

  int lastFrame() const { return script_.lastFrame(); }
  const InputScript& script() const { return script_; }

 private:
  struct Finger {
    Vec2 position{};
    int releaseFrame = 0;  // a click lifts it by itself
  };

  // Puts the click's press into this frame's touches; false when the element is absent.
  bool click(const ScriptEvent& e, std::map<int, Touch>& touches);

  InputScript script_;
  std::string fileName_;
  ElementFinder findElement_;
  size_t next_ = 0;  // first event not applied yet
  std::map<int, Finger> down_;
};

}  // namespace eng
