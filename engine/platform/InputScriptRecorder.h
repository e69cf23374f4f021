// Writes what a player does in a window as an input script, so the run can be replayed
// (with a fixed step and the same seed it replays exactly). Lines go out as they happen,
// so a recording survives a crash of the run it records.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "engine/platform/InputScript.h"

namespace eng {

class InputScriptRecorder {
 public:
  // Starts the file with a comment line; false, with `error`, when it cannot be written.
  bool open(const std::string& path, std::string_view comment, std::string& error);
  bool isOpen() const { return file_ != nullptr; }
  // The screen the run starts on, as the size line of frame 1.
  void recordSize(int width, int height);

  // After the backend's events, before frame `frame` runs: axes that changed, and a
  // pause or resume since the last frame.
  void beforeFrame(int frame);
  // After the frame ran: every touch it saw, with its phase.
  void afterFrame(int frame);
  // The run ends before frame `frame`.
  void quit(int frame);

 private:
  void write(const ScriptEvent& event);
  void flush();

  struct Close {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  std::unique_ptr<std::FILE, Close> file_;
  bool paused_ = false;
  float horizontal_ = 0.0f;
  float vertical_ = 0.0f;
};

}  // namespace eng
