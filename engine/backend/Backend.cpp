/*
 * The headless option alone picks the backend; whatever its create() returns, nullptr included, is
 * passed on.
 */
#include "engine/backend/Backend.h"

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/sdl/WindowBackend.h"

namespace eng {

std::unique_ptr<Backend> Backend::create(const BackendOptions& options) {
  if (options.headless) return HeadlessBackend::create(options);
  return WindowBackend::create(options);
}

}  // namespace eng
