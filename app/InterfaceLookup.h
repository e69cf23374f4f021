// Finds interface elements for scripted clicks.
#pragma once

#include <optional>
#include <string_view>

#include "engine/core/Math.h"

// Screen rect (pixels, origin bottom left) of the first active object named `name` that
// is an interface element (has a RectTransform under a canvas), searching the active
// scene depth first; nothing when there is none.
std::optional<eng::Rect> findInterfaceElement(std::string_view name);
