// An engine fixture with a scratch assets folder, captured log lines and two test
// components registered with the template registry. Header only: the concurrency
// executable links no other file of this folder.
#pragma once

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "support/EngineFixture.h"

namespace restest {

// What each Recorder saw in awake, in order.
struct AwakeNote {
  std::string object;
  int value = 0;
  size_t childCount = 0;
  size_t sceneObjects = 0;
  bool sawTurretBarrel = false;  // the whole tree existed
  eng::Vec2 worldPosition;
};
inline std::vector<AwakeNote> awakeNotes;
inline std::vector<std::string> enableNotes;

// Takes two settings and notes what it sees when it wakes.
class Recorder : public eng::Component {
 public:
  int value = 0;
  std::string label;
  void awake() override {
    awakeNotes.push_back({gameObject().name, value, transform().childCount(), scene().objectCount(),
                          gameObject().findChild("turret/barrel") != nullptr, transform().position()});
  }
  void onEnable() override { enableNotes.push_back(gameObject().name + ":" + label); }
};

class Marker : public eng::Component {};

inline void registerTestComponents() {
  eng::ComponentRegistry::add<Recorder>("Recorder", [](Recorder& r, const eng::Props& p) {
    r.value = p.getInt("value", 0);
    r.label = p.getString("label", "");
  });
  eng::ComponentRegistry::add<Marker>("Marker", [](Marker&, const eng::Props&) {});
}

// Polls like the game does, with a deadline so a lost request fails instead of hanging.
template <class Request>
bool pollUntilDone(const Request& request) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!request.isDone()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

class ResourcesFixture : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    awakeNotes.clear();
    enableNotes.clear();
    registerTestComponents();
    std::string pattern = ::testing::TempDir() + "gt_assets_XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    eng::Resources::setAssetsDir(dir_);
    previousSink_ = eng::Log::setSink([this](eng::Log::Level, std::string_view line) { lines_.emplace_back(line); });
  }

  void TearDown() override {
    EngineFixture::TearDown();
    eng::Log::setSink(std::move(previousSink_));
    eng::Resources::setAssetsDir("");
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }

  // Writes "<assets>/<relative>", creating folders.
  void write(const std::string& relative, const std::string& text) {
    std::string path = dir_ + "/" + relative;
    ASSERT_TRUE(eng::Files::makeDirs(std::filesystem::path(path).parent_path().string()));
    ASSERT_TRUE(eng::Files::writeFile(path, text));
  }

  const std::string& assets() const { return dir_; }
  // Lines logged since SetUp or the last clearLog. Read them only once no load runs.
  const std::vector<std::string>& lines() const { return lines_; }
  void clearLog() { lines_.clear(); }
  size_t linesContaining(const std::string& text) const {
    size_t n = 0;
    for (const std::string& line : lines_)
      if (line.find(text) != std::string::npos) ++n;
    return n;
  }

 private:
  std::string dir_;
  std::vector<std::string> lines_;
  eng::Log::Sink previousSink_;
};

}  // namespace restest
