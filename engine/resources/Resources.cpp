/*
 * Finds, loads and caches templates and images by relative path, and resolves sound files. A load
 * looks in the cache, turns the path into a file name, reads and decodes without holding the lock,
 * then stores the result or the miss. Templates that refer to others re-enter the same loader,
 * with a chain of paths that exposes cycles. Asynchronous loads run the same functions on the
 * worker pool, so both kinds share one cache and one set of log rules.
 */
#include "engine/resources/Resources.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <mutex>
#include <set>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/TaskPool.h"
#include "engine/resources/Image.h"
#include "engine/resources/TemplateJson.h"

namespace eng {
namespace {

// A null entry is a remembered miss.
template <class T>
using Cache = std::map<std::string, std::shared_ptr<const T>, std::less<>>;

// One mutex guards all the members. It is not recursive, so code that holds it must not call
// cached, store, logOnce or assetsDir, which lock it themselves.
struct State {
  std::mutex mutex;
  std::string assetsDir;  // from setAssetsDir
  Cache<Template> templates;
  Cache<Image> images;
  std::set<std::string, std::less<>> loggedPaths;
};

State& state() {
  static State s;
  return s;
}

// The two layers of the result differ: nullopt means the path is not in the cache, while a null
// pointer inside the optional is a remembered miss.
template <class T>
std::optional<std::shared_ptr<const T>> cached(Cache<T>& cache, std::string_view path) {
  std::lock_guard lock(state().mutex);
  auto it = cache.find(path);
  if (it == cache.end()) return std::nullopt;
  return it->second;
}

// Two threads may load one path at once; the first to store wins and alone logs its
// fault, so each path logs at most once.
template <class T>
std::shared_ptr<const T> store(Cache<T>& cache, std::string_view path, std::shared_ptr<const T> loaded,
                               const std::string& fault) {
  {
    std::lock_guard lock(state().mutex);
    // Passes a copy of loaded, because the pointer is still needed below when the path already has
    // an entry.
    auto [it, inserted] = cache.emplace(std::string(path), loaded);
    // A retried miss that now loads replaces the remembered miss; one that misses
    // again stays quiet, its line was logged the first time.
    if (!inserted && !it->second) it->second = std::move(loaded);
    // Only the thread that newly inserted a miss goes on to log, and only if it has a fault text.
    // Everyone else gets what the cache holds, so threads racing on one path end up sharing one
    // object.
    if (!inserted || it->second || fault.empty()) return it->second;
  }
  Log::error(fault);
  return nullptr;
}

// Keys are resource paths, and filePath and soundFile share the set, so a path logged through one
// stays quiet in the other until clearCache.
void logOnce(std::string_view key, const std::string& line) {
  {
    std::lock_guard lock(state().mutex);
    if (!state().loggedPaths.emplace(key).second) return;
  }
  Log::error(line);
}

// Plain relative paths only: data must not reach outside the assets folder.
bool isSafePath(std::string_view path) {
  if (path.empty() || path.front() == '/') return false;
  if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return false;
  size_t start = 0;
  // The bound is inclusive so that a trailing slash is caught: for "a/" the first pass ends at 1
  // and sets start to 2, the length, and the second pass finds an empty segment and refuses it.
  // For "a" start also becomes 2, past the length 1, and the loop ends.
  while (start <= path.size()) {
    size_t end = std::min(path.find('/', start), path.size());
    std::string_view segment = path.substr(start, end - start);
    if (segment.empty() || segment == "." || segment == "..") return false;
    start = end + 1;
  }
  return true;
}

// Reports a bad path through fault and does not log, so each caller can word its own line. It does
// not check that the file exists.
std::optional<std::string> resolve(std::string_view path, std::string_view extension, std::string& fault) {
  if (!isSafePath(path)) {
    fault = "resource path must be relative and stay inside the assets folder";
    return std::nullopt;
  }
  return Resources::assetsDir() + "/" + std::string(path) + std::string(extension);
}

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Declared ahead because the resolver and the loader call each other.
std::shared_ptr<const Template> loadTemplateChained(std::string_view path, std::vector<std::string>& chain,
                                                    bool retryMiss);

// Loads what a node refers to; `chain` holds the templates being parsed on this thread,
// outermost first, so a reference back into it is a cycle.
templates::Resolver chainedResolver(std::vector<std::string>& chain) {
  // Holds chain by reference, so the resolver must not be used after the caller's vector is gone.
  return [&chain](const std::string& ref, std::string& why) -> std::shared_ptr<const Template> {
    if (std::find(chain.begin(), chain.end(), ref) != chain.end()) {
      // When a refers to b and b back to a, the text reads "template cycle a -> b -> a".
      why = "template cycle";
      for (const std::string& p : chain) why += " " + p + " ->";
      why += " " + ref;
      return nullptr;
    }
    // A nested reference accepts a remembered miss even when the outermost load is a retrying one.
    auto loaded = loadTemplateChained(ref, chain, false);
    if (!loaded) why = "template " + quoted(ref) + " did not load";
    return loaded;
  };
}

std::shared_ptr<const Template> loadTemplateChained(std::string_view path, std::vector<std::string>& chain,
                                                    bool retryMiss) {
  State& s = state();
  // With retryMiss a remembered miss falls through to a fresh load, while a cached template is
  // returned either way.
  if (auto hit = cached(s.templates, path); hit && (*hit || !retryMiss)) return *hit;

  std::string why;
  std::string fault;
  std::shared_ptr<const Template> loaded;
  std::optional<std::string> file = resolve(path, ".json", why);
  std::optional<std::string> text = file ? Files::readFile(*file) : std::nullopt;
  if (!file) {
    fault = why;
  } else if (!text) {
    fault = "file not found: " + *file;
  } else {
    // The path is on the chain only while its own text is parsed, so two sibling nodes may refer
    // to the same template without being taken for a cycle.
    chain.emplace_back(path);
    loaded = templates::parse(*text, std::string(path), chainedResolver(chain), why);
    chain.pop_back();
    if (!loaded) fault = *file + ": " + why;
  }
  if (!loaded) fault = "Template " + quoted(path) + " not loaded: " + fault;
  return store(s.templates, path, std::move(loaded), fault);
}

// Runs on whichever thread calls it: the caller's for loadImage, a worker's for loadImageAsync. A
// remembered miss is returned as null without looking at the disk again.
std::shared_ptr<const Image> loadImageNow(std::string_view path) {
  State& s = state();
  if (auto hit = cached(s.images, path)) return *hit;

  std::string why;
  std::string fault;
  std::shared_ptr<const Image> loaded;
  std::optional<std::string> file = resolve(path, ".png", why);
  if (!file) {
    fault = "Image " + quoted(path) + " not loaded: " + why;
  } else if (!Files::fileExists(*file)) {
    fault = "Image " + quoted(path) + " not loaded: file not found: " + *file;
  } else if (std::optional<Image> decoded = loadPngFile(*file)) {
    loaded = std::make_shared<const Image>(std::move(*decoded));
  }
  // A file that is there but not a valid PNG was logged by the decoder, with its path.
  return store(s.images, path, std::move(loaded), fault);
}

}  // namespace

// Named by ResourceRequest as the one that may finish it.
struct AsyncLoad {
  template <class T, class Load>
  static std::shared_ptr<ResourceRequest<T>> start(Cache<T>& cache, std::string_view path, Load load) {
    auto request = std::make_shared<ResourceRequest<T>>();
    // A resource already known finishes at once, without a trip through the pool.
    if (auto hit = cached(cache, path)) {
      // This may be a remembered miss, in which case the request is done with a null result.
      request->finish(std::move(*hit));
      return request;
    }
    // The task owns a share of the request and a copy of the path, so both outlive a caller that
    // drops them. The load checks the cache again, since another thread may have stored the path
    // in the meantime.
    TaskPool::shared().submit([request, load, p = std::string(path)] { request->finish(load(p)); });
    return request;
  }
};

void Resources::setAssetsDir(std::string dir) {
  {
    std::lock_guard lock(state().mutex);
    state().assetsDir = std::move(dir);
  }
  // Called after the lock is released, because clearCache takes the same mutex.
  clearCache();
}

std::string Resources::assetsDir() {
  {
    std::lock_guard lock(state().mutex);
    if (!state().assetsDir.empty()) return state().assetsDir;
  }
  // A variable that is set but empty counts as unset.
  if (const char* env = std::getenv("GT_ASSETS_DIR"); env && *env) return env;
  return GT_DEFAULT_ASSETS_DIR;
}

std::optional<std::string> Resources::filePath(std::string_view path, std::string_view extension) {
  std::string why;
  std::optional<std::string> file = resolve(path, extension, why);
  if (!file) logOnce(path, "Resource " + quoted(path) + " rejected: " + why);
  return file;
}

std::optional<std::string> Resources::soundFile(std::string_view path) {
  std::optional<std::string> base = filePath(path, "");
  if (!base) return std::nullopt;
  for (const char* extension : {".wav", ".ogg"}) {
    std::string file = *base + extension;
    if (Files::fileExists(file)) return file;
  }
  logOnce(path, "Sound " + quoted(path) + " not loaded: no file " + *base + ".wav or .ogg");
  return std::nullopt;
}

std::shared_ptr<const Template> Resources::loadTemplate(std::string_view path) {
  // Each outermost call starts with an empty chain, so loads on different threads do not see each
  // other's paths as cycles.
  std::vector<std::string> chain;
  return loadTemplateChained(path, chain, false);
}

std::shared_ptr<const Template> Resources::loadTemplateRetryingMiss(std::string_view path) {
  std::vector<std::string> chain;
  return loadTemplateChained(path, chain, true);
}

std::shared_ptr<ResourceRequest<Template>> Resources::loadTemplateAsync(std::string_view path) {
  return AsyncLoad::start(state().templates, path, [](const std::string& p) { return loadTemplate(p); });
}

std::shared_ptr<const Image> Resources::loadImage(std::string_view path) { return loadImageNow(path); }

std::shared_ptr<ResourceRequest<Image>> Resources::loadImageAsync(std::string_view path) {
  return AsyncLoad::start(state().images, path, [](const std::string& p) { return loadImageNow(p); });
}

void Resources::clearCache() {
  {
    std::lock_guard lock(state().mutex);
    state().templates.clear();
    state().images.clear();
    state().loggedPaths.clear();
  }
  templates::forgetLoggedTypes();
}

// The result is not cached and its name is not put on the chain; only the templates it refers to
// enter the cache. A reference to that same name therefore looks for a file.
std::shared_ptr<const Template> parseTemplate(std::string_view text, std::string_view nameForLogs) {
  std::string name(nameForLogs);
  std::vector<std::string> chain;
  std::string why;
  auto parsed = templates::parse(text, name, chainedResolver(chain), why);
  if (!parsed) Log::error("Template " + quoted(name) + " not loaded: " + why);
  return parsed;
}

}  // namespace eng
