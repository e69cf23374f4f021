// Loading by resource path from the assets folder, synchronously or on the worker pool,
// with one cache per kind. A resource that cannot be loaded gives nothing and one log
// line naming the file and the fault; misses are cached too, so that line appears once.
//
// Resource paths are relative and stay inside the assets folder: "prefabs/tank-01" is
// "<assets>/prefabs/tank-01.json", "regions/0_1" is "<assets>/regions/0_1.png".
#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class Image;
struct Template;
struct AsyncLoad;

// The finished flag and result of an asynchronous load. The worker finishes it; the main
// thread polls isDone() (every few frames is plenty) and then takes result().
template <class T>
class ResourceRequest {
 public:
  bool isDone() const { return done_.load(std::memory_order_acquire); }
  // Empty until done, and after a failed load.
  std::shared_ptr<const T> result() const { return isDone() ? result_ : nullptr; }

 private:
  friend struct AsyncLoad;
  // Called once; the release store publishes result_ to the polling thread.
  void finish(std::shared_ptr<const T> result) {
    result_ = std::move(result);
    done_.store(true, std::memory_order_release);
  }

  std::atomic<bool> done_{false};
  std::shared_ptr<const T> result_;
};

class Resources {
 public:
  // setAssetsDir's folder, else $GT_ASSETS_DIR, else the build's assets folder.
  // Changing it empties the caches; "" goes back to the default.
  static void setAssetsDir(std::string dir);
  static std::string assetsDir();

  // "<assets>/<path><extension>"; nothing (logged once per path) for a path that is
  // empty, absolute, or has "", "." or ".." segments.
  static std::optional<std::string> filePath(std::string_view path, std::string_view extension);
  // A sound or music clip ("sounds/shoot-01"): the .wav file, else the .ogg one; nothing
  // (logged once per path) when neither exists.
  static std::optional<std::string> soundFile(std::string_view path);

  static std::shared_ptr<const Template> loadTemplate(std::string_view path);
  // As loadTemplate, but a remembered miss is tried again (a template that may have
  // appeared since); a path that misses again does not log again.
  static std::shared_ptr<const Template> loadTemplateRetryingMiss(std::string_view path);
  static std::shared_ptr<ResourceRequest<Template>> loadTemplateAsync(std::string_view path);
  static std::shared_ptr<const Image> loadImage(std::string_view path);
  static std::shared_ptr<ResourceRequest<Image>> loadImageAsync(std::string_view path);

  // Forgets every loaded resource and remembered miss, so faults log again (tests).
  static void clearCache();
};

}  // namespace eng
