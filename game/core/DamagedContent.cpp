#include "game/core/DamagedContent.h"

#include "engine/core/Log.h"

namespace {

DamagedContent::Notifier& notifier() {
  static DamagedContent::Notifier n;
  return n;
}

}  // namespace

void DamagedContent::report(const std::string& what, const std::vector<std::string>& paths) {
  std::string line = "Damaged game files: " + what;
  for (size_t i = 0; i < paths.size(); ++i) line += (i == 0 ? ": " : ", ") + paths[i];
  // The game and level scenes switch the log off; this must reach it whatever the scene.
  const bool wasEnabled = eng::Log::enabled();
  eng::Log::setEnabled(true);
  eng::Log::error(line);
  eng::Log::setEnabled(wasEnabled);
  if (notifier()) notifier()();
}

void DamagedContent::setNotifier(Notifier n) { notifier() = std::move(n); }
