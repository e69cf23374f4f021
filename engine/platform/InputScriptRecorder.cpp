/*
 * Records a live run as script lines by sampling Input and Engine around each frame. Axes and the
 * pause state are compared with the last known values and written only on change, while touches
 * are written for every frame that reports them. Until a file is open, the recording calls do
 * nothing.
 */
#include "engine/platform/InputScriptRecorder.h"

#include <cerrno>
#include <cstring>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"

namespace eng {

bool InputScriptRecorder::open(const std::string& path, std::string_view comment, std::string& error) {
  file_.reset(std::fopen(path.c_str(), "w"));
  if (!file_) {
    error = path + ": cannot write the recording (" + std::strerror(errno) + ")";
    return false;
  }
  std::fprintf(file_.get(), "# %.*s\n", int(comment.size()), comment.data());
  flush();
  paused_ = Engine::applicationPaused();
  // Starting from zero makes an axis already held at this point give a line at the first recorded
  // frame.
  horizontal_ = vertical_ = 0.0f;
  return true;
}

// Call it before any line of a later frame is written: the parser accepts a size only at frame 1,
// and frames may not go back.
void InputScriptRecorder::recordSize(int width, int height) {
  if (!file_) return;
  ScriptEvent e;
  e.frame = 1;
  e.kind = ScriptEvent::Kind::Size;
  e.width = width;
  e.height = height;
  write(e);
}

void InputScriptRecorder::beforeFrame(int frame) {
  if (!file_) return;
  auto axis = [&](const char* name, float& last) {
    float now = Input::getAxisRaw(name);
    if (now == last) return;
    last = now;
    ScriptEvent e;
    e.frame = frame;
    e.kind = ScriptEvent::Kind::Axis;
    e.name = name;
    e.value = now;
    write(e);
  };
  axis("Horizontal", horizontal_);
  axis("Vertical", vertical_);
  if (Engine::applicationPaused() != paused_) {
    paused_ = !paused_;
    ScriptEvent e;
    e.frame = frame;
    e.kind = paused_ ? ScriptEvent::Kind::Pause : ScriptEvent::Kind::Resume;
    write(e);
  }
}

void InputScriptRecorder::afterFrame(int frame) {
  if (!file_) return;
  for (const Touch& t : Input::touches()) {
    ScriptEvent e;
    e.frame = frame;
    e.kind = ScriptEvent::Kind::Touch;
    e.fingerId = t.fingerId;
    e.phase = t.phase;
    e.position = t.position;
    write(e);
  }
  // Also pushes out the lines that beforeFrame left in the buffer.
  flush();
}

void InputScriptRecorder::quit(int frame) {
  if (!file_) return;
  ScriptEvent e;
  e.frame = frame;
  e.kind = ScriptEvent::Kind::Quit;
  write(e);
  flush();
}

// Needs an open file; the public methods check that before they get here.
void InputScriptRecorder::write(const ScriptEvent& event) {
  std::string line = InputScript::formatEvent(event);
  std::fprintf(file_.get(), "%s\n", line.c_str());
}

void InputScriptRecorder::flush() { std::fflush(file_.get()); }

}  // namespace eng
