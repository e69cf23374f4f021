// The drawn steering pictures, read pixel by pixel: 128 x 128, white, the alpha making
// the shape. Pixel (x, y) sits at ((x + 0.5 - 64) / 64, (y + 0.5 - 64) / 64) radii from
// the centre.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/resources/Image.h"
#include "game/ui/hud/HudPictures.h"

namespace {

TEST(HudPictures, DiscRingAndKnobShowTheirShapesInTheAlpha) {
  struct Case {
    const char* what;
    std::function<std::shared_ptr<const eng::Image>()> picture;
    int x, y;
    int alpha;
  };
  const Case cases[] = {
      {"disc, centre", HudPictures::disc, 64, 64, 255},
      {"disc, at 0.90", HudPictures::disc, 121, 64, 255},
      {"disc, corner", HudPictures::disc, 0, 0, 0},
      // The rim at 0.97 fades over one pixel: 0.961 is full, 0.977 a twelfth, 0.992 clear.
      {"disc, at 0.961 right", HudPictures::disc, 125, 64, 255},
      {"disc, at 0.977 right", HudPictures::disc, 126, 64, 20},
      {"disc, at 0.961 up", HudPictures::disc, 64, 125, 255},
      {"disc, at 0.977 up", HudPictures::disc, 64, 126, 20},
      {"disc, at 0.992 up", HudPictures::disc, 64, 127, 0},
      {"ring, faint centre", HudPictures::ring, 64, 64, 56},  // 0.22 of full
      {"ring, faint at 0.5", HudPictures::ring, 96, 64, 56},
      {"ring, the band at 0.90", HudPictures::ring, 121, 64, 255},
      {"ring, the band at 0.90 below", HudPictures::ring, 64, 6, 255},
      {"ring, clear just outside its band, at 0.992", HudPictures::ring, 64, 127, 0},
      {"ring, corner", HudPictures::ring, 127, 127, 0},
      {"knob, centre", HudPictures::knob, 64, 64, 255},
      {"knob, the notch at 0.51", HudPictures::knob, 96, 64, 115},  // 0.45 of full
      {"knob, no notch at 0.51 upwards", HudPictures::knob, 64, 96, 255},
      {"knob, no notch towards -x", HudPictures::knob, 31, 64, 255},
      // The notch spans 0.35 to 0.8 along x and 0.12 either side of the axis.
      {"knob, the notch at 0.352", HudPictures::knob, 86, 64, 115},
      {"knob, no notch at 0.336", HudPictures::knob, 85, 64, 255},
      {"knob, the notch at 0.789", HudPictures::knob, 114, 64, 115},
      {"knob, no notch at 0.805", HudPictures::knob, 115, 64, 255},
      {"knob, the notch 0.117 above the axis", HudPictures::knob, 96, 71, 115},
      {"knob, no notch 0.133 above the axis", HudPictures::knob, 96, 72, 255},
      {"knob, corner", HudPictures::knob, 0, 127, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::shared_ptr<const eng::Image> image = c.picture();
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->width(), 128);
    ASSERT_EQ(image->height(), 128);
    const eng::Color32 p = image->getPixel32(c.x, c.y);
    EXPECT_EQ(p.r, 255);
    EXPECT_EQ(p.g, 255);
    EXPECT_EQ(p.b, 255);
    EXPECT_NEAR(p.a, c.alpha, 1);
  }
}

}  // namespace
