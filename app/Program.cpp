#include "app/Program.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>

#include "app/InterfaceLookup.h"
#include "app/ProgramOptions.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioComponents.h"
#include "engine/audio/AudioDevice.h"
#include "engine/backend/Backend.h"
#include "engine/backend/sdl/AudioSdl.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/platform/BackgroundWriter.h"
#include "engine/platform/Files.h"
#include "engine/platform/InputScriptPlayer.h"
#include "engine/platform/InputScriptRecorder.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/LaunchOptions.h"
#include "engine/platform/RunSummary.h"
#include "engine/platform/System.h"
#include "engine/platform/TaskPool.h"
#include "engine/render/RenderComponents.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SceneFiles.h"
#include "engine/ui/UiComponents.h"
#include "game/GameComponents.h"
#include "game/core/BuildConfig.h"
#include "game/core/RunSummaryHook.h"

namespace {

using namespace eng;

constexpr float kFixedFrame = 1.0f / 60.0f;

void registerComponents() {
  registerPhysicsComponents();
  registerRenderComponents();
  ui::registerUiComponents();
  registerAudioComponents();
  registerGameComponents();
}

std::string joined(const std::vector<std::string>& args) {
  std::string out = "gridtanks";
  for (const std::string& a : args) out += " " + a;
  return out;
}

std::string frameShotPath(const std::string& dir, int frame) {
  char name[32];
  std::snprintf(name, sizeof name, "/frame-%06d.png", frame);
  return dir + name;
}

// A scene is a file of the assets' "scenes" folder; another name is a bad command line.
bool knownScene(const std::string& name, std::string& error) {
  const std::string folder = Resources::assetsDir() + "/scenes";
  if (Files::fileExists(folder + "/" + name + ".json")) return true;
  std::string names;
  for (const std::string& file : Files::listDir(folder)) {
    if (file.size() <= 5 || file.compare(file.size() - 5, 5, ".json") != 0) continue;
    names += (names.empty() ? "" : ", ") + file.substr(0, file.size() - 5);
  }
  error = "--scene: unknown scene '" + name + "' (" + names + ")";
  return false;
}

class Run {
 public:
  Run(const ProgramOptions& o, const std::vector<std::string>& args) : o_(o), args_(args) {}

  ProgramResult exec() {
    if (int code = setUp()) return finish(code);
    loop();
    return finish(failed_ ? 1 : 0);
  }

 private:
  // Everything before the first frame; a non-zero exit code when the run cannot start.
  int setUp() {
    // The edition first: stored keys, start points and many rules read it from here on.
    BuildConfig::reset();
    BuildConfig::IS_LEVELS = o_.edition != "open";
    Time::reset();
    Input::reset();
    Engine::reset();
    System::clearQuitRequest();
    Log::setEnabled(true);
    Files::setDataDir(o_.dataDir);  // "" is the default folder
    std::string dataDir = Files::dataDir();
    KeyValueStore::resetGlobal();  // opens in this run's data folder on first use
    Log::setFile(dataDir + "/gridtanks.log");
    Log::info(joined(args_));
    System::setLanguageOverride(o_.lang);
    LaunchOptions::setSeed(o_.seed);
    LaunchOptions::setDebugSwitches(o_.debug);
    // Fixed-step runs must not depend on how fast a worker reads a sound.
    AudioClip::setAsyncLoads(!o_.headless && !o_.fixedStep);
    installSceneLoader();
    registerComponents();
    if (!RunSummary::hook()) installRunSummaryHook();  // a test may bring its own

    std::string error;
    if (!knownScene(o_.scene, error)) {
      Log::error(error);
      return 2;
    }
    if (!o_.input.empty()) {
      auto script = InputScript::load(o_.input, error);
      if (!script) {
        Log::error(error);
        return 2;
      }
      player_.emplace(std::move(*script), o_.input, findInterfaceElement);
    }
    if (!o_.record.empty() && !recorder_.open(o_.record, "gridtanks " + describeRun(), error)) {
      Log::error(error);
      return 1;
    }
    recorder_.recordSize(o_.width, o_.height);
    if (!o_.screenshotDir.empty() && !Files::makeDirs(o_.screenshotDir)) {
      Log::error("--screenshot-every: cannot make the folder " + o_.screenshotDir);
      return 1;
    }

    BackendOptions bo;
    bo.headless = o_.headless;
    bo.width = o_.width;
    bo.height = o_.height;
    // A recording replays on the screen it was made on, unless --size says otherwise.
    if (const ScriptEvent* size = player_ ? player_->script().size() : nullptr; size && !o_.sizeGiven) {
      bo.width = size->width;
      bo.height = size->height;
    }
    backend_ = Backend::create(bo);
    if (!backend_) return 1;
    Audio::setDevice(o_.headless ? nullptr : openSdlAudio());
    SceneManager::loadScene(o_.scene);
    return 0;
  }

  std::string describeRun() const {
    std::string d = "recording, --edition " + o_.edition + ", scene " + o_.scene;
    if (o_.seed) d += ", --seed " + std::to_string(*o_.seed);
    if (!o_.fixedStep) d += " (without --fixed-step: replays only approximately)";
    return d;
  }

  // Headless runs stop at --frames, else at the script's end; a window runs until closed.
  std::optional<int> frameLimit() const {
    if (o_.frames) return o_.frames;
    if (!o_.headless) return std::nullopt;
    return std::max(1, player_ ? player_->lastFrame() : 1);
  }

  void loop() {
    std::optional<int> limit = frameLimit();
    bool fixed = o_.headless || o_.fixedStep;
    auto last = std::chrono::steady_clock::now();
    while (!limit || frames_ < *limit) {
      int next = frames_ + 1;
      if (!backend_->pumpEvents() || (player_ && !player_->beforeFrame(next))) return;
      recorder_.beforeFrame(next);
      auto now = std::chrono::steady_clock::now();
      float real = frames_ == 0 ? kFixedFrame : std::chrono::duration<float>(now - last).count();
      last = now;
      Engine::runFrame(fixed ? kFixedFrame : real);
      frames_ = next;
      recorder_.afterFrame(frames_);
      // Headless, only the frames kept as screenshots are drawn (the screenshot draws it).
      if (o_.headless)
        backend_->skipDrawing();
      else
        backend_->render();
      if (o_.screenshotEvery > 0 && frames_ % o_.screenshotEvery == 0)
        screenshot(frameShotPath(o_.screenshotDir, frames_));
      if (Engine::quitRequested() || System::quitRequested()) return;
    }
  }

  void screenshot(const std::string& path) {
    if (backend_->saveScreenshot(path)) return;
    Log::error("Screenshot " + path + " could not be saved");
    failed_ = true;
  }

  // Summary while the last scene still stands, then the destroy hooks, the workers,
  // and the devices. However the run ends, a recording ends with the quit it amounts to.
  ProgramResult finish(int code) {
    ProgramResult result{code, {}};
    recorder_.quit(frames_ + 1);
    if (backend_) {
      if (!o_.screenshot.empty()) {
        if (frames_ == 0) backend_->render();
        screenshot(o_.screenshot);
        if (failed_ && code == 0) result.exitCode = 1;
      }
      if (o_.headless && code == 0) result.summary = summary().toJson();
    }
    Engine::quit();
    // Saves queued by the destroy hooks reach the disk before the process ends.
    BackgroundWriter::shutdownShared();
    TaskPool::shutdownShared();
    Audio::setDevice(nullptr);
    backend_.reset();
    KeyValueStore::resetGlobal();
    Log::setFile("");
    return result;
  }

  RunSummary summary() const {
    RunSummary s;
    s.frames = frames_;
    if (Scene* scene = SceneManager::activeScene()) {
      s.scene = scene->name();
      s.liveObjects = int(scene->objectCount());
    }
    if (const RunSummary::Hook& hook = RunSummary::hook()) hook(s);
    return s;
  }

  const ProgramOptions& o_;
  const std::vector<std::string>& args_;
  std::optional<InputScriptPlayer> player_;
  InputScriptRecorder recorder_;
  std::unique_ptr<Backend> backend_;
  int frames_ = 0;
  bool failed_ = false;
};

}  // namespace

ProgramResult runProgram(const std::vector<std::string>& args) {
  std::string error;
  auto options = parseProgramOptions(args, error);
  if (!options) {
    Log::error(error);
    return {2, {}};
  }
  if (options->help) {
    std::fwrite(programHelp().data(), 1, programHelp().size(), stdout);
    return {0, {}};
  }
  return Run(*options, args).exec();
}
