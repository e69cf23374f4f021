// Shipped files the game cannot be played without, found damaged: each is logged with
// its paths and the player is told that the game needs reinstalling. The telling is
// plugged in by the dialogs, so the model reports without knowing them.
#pragma once

#include <functional>
#include <string>
#include <vector>

class DamagedContent {
 public:
  using Notifier = std::function<void()>;

  static void report(const std::string& what, const std::vector<std::string>& paths);
  static void setNotifier(Notifier notifier);
};
