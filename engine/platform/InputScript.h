// Scripted input: one event per line, applied before the frame it names (the first
// frame is 1). "#" starts a comment; blank lines are fine.
//
//   F axis NAME VALUE        from frame F on, raw axis "Horizontal" or "Vertical" reads VALUE (-1..1)
//   F touch ID PHASE X Y     finger ID in began|moved|stationary|ended|canceled at pixel X, Y
//                            (origin bottom left); a finger stays down where it was last
//                            seen until a line ends or cancels it
//   F click NAME             a tap on the first active interface element named NAME: it
//                            begins there at frame F and ends there at F + 1 (finger 0)
//   F pause | F resume       the application goes to the background / comes back
//   F quit                   quit as a player would; frame F does not run
//   1 size W H               the screen the run was made on, in pixels: the chunks that come
//                            alive depend on it, so a replay uses it (frame 1 only)
//
// Frames never go back from one line to the next. A file with any malformed line is
// rejected whole, naming the line: "input.txt:7: unknown phase 'push'".
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Math.h"

namespace eng {

struct ScriptEvent {
  enum class Kind { Axis, Touch, Click, Pause, Resume, Quit, Size };

  int frame = 1;
  Kind kind = Kind::Quit;
  std::string name;    // the axis, or the element to click
  float value = 0.0f;  // axis
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  Vec2 position{};
  int width = 0;  // size
  int height = 0;
  int line = 0;  // where it stood in its file (0 for events made in code)
};

// The finger a click uses.
inline constexpr int kClickFinger = 0;

class InputScript {
 public:
  // Nothing on a fault; `error` then reads "<fileName>:<line>: <what is wrong>".
  static std::optional<InputScript> parse(std::string_view text, std::string_view fileName, std::string& error);
  static std::optional<InputScript> load(const std::string& path, std::string& error);

  // One line of the format, without the newline; it parses back to the same event.
  static std::string formatEvent(const ScriptEvent& event);
  static std::string_view phaseName(TouchPhase phase);

  const std::vector<ScriptEvent>& events() const { return events_; }
  // The last frame the script acts on (a click's release included); 0 for an empty script.
  int lastFrame() const;
  // The size line's event; nullptr when the script names no screen size.
  const ScriptEvent* size() const;

 private:
  std::vector<ScriptEvent> events_;
};

}  // namespace eng
