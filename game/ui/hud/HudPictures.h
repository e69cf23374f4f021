// Round pictures for the heads-up display, drawn once in white so an Image's colour tints
// them: a filled disc and a ring. We ship no artwork, and boxes make a poor steering stick.
#pragma once

#include <memory>

namespace eng {
class Image;
}

namespace HudPictures {

// A filled disc with a soft rim and a darker grip notch towards +x (the knob turns).
std::shared_ptr<const eng::Image> knob();
// A ring over a faint disc (the steering circle).
std::shared_ptr<const eng::Image> ring();
// A plain filled disc (counter icons).
std::shared_ptr<const eng::Image> disc();

}  // namespace HudPictures
