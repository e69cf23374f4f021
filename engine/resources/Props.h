// Read-only view of one component's settings in a template, so component factories
// never see the JSON library.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

class Props {
 public:
  virtual ~Props() = default;
  virtual bool has(std::string_view key) const = 0;
  virtual bool getBool(std::string_view key, bool fallback) const = 0;
  virtual int getInt(std::string_view key, int fallback) const = 0;
  virtual float getFloat(std::string_view key, float fallback) const = 0;
  virtual std::string getString(std::string_view key, std::string_view fallback) const = 0;
  // [x, y]
  virtual Vec2 getVec2(std::string_view key, Vec2 fallback) const = 0;
  // "RRGGBBAA" text or [r, g, b, a] floats.
  virtual Color getColor(std::string_view key, Color fallback) const = 0;
  // [[x, y], …]
  virtual std::vector<Vec2> getPoints(std::string_view key) const = 0;
  virtual std::vector<float> getFloats(std::string_view key) const = 0;
  virtual std::vector<std::string> getStrings(std::string_view key) const = 0;
  // A nested object (empty view when absent).
  virtual std::unique_ptr<Props> child(std::string_view key) const = 0;
  // Elements of an array of objects.
  virtual std::vector<std::unique_ptr<Props>> children(std::string_view key) const = 0;
};

}  // namespace eng
