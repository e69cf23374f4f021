// Checks of the images the region builders read: the size, the alpha each kind of image
// may use, and that every painted code is one the game knows. Shared by the content
// tool and the content tests.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/Image.h"

enum class RegionImageRole { OBJECT, GROUND, QUEST };

struct RegionImageProblem {
  std::string file;
  // The pixel (row 0 at the bottom); -1 for a problem of the whole file.
  int x = -1;
  int y = -1;
  // The pixel as RRGGBBAA.
  std::string code;
  std::string what;

  // "file: pixel (x, y) CODE: what", or "file: what".
  std::string toString() const;
};

class RegionImageCheck {
 public:
  // By the path below the regions folder: a file under a "q" folder is a quest image,
  // a name starting with 'g' a ground image, any other an object image. Nothing for a
  // name the game never asks for: "N" or "N_M" (decimal), after the 'g' for ground.
  static std::optional<RegionImageRole> roleForPath(std::string_view relativePath);
  static bool isKnownCode(RegionImageRole role, std::string_view code);
  // 50 x 50; object and quest pixels alpha FF or 00, ground pixels 55 or 00; every
  // non-transparent code known for the role.
  static void checkImage(const eng::Image& image, RegionImageRole role, std::string_view file,
                         std::vector<RegionImageProblem>& problems);
  // Every file under `dir`, recursively, in path order: it must be a PNG named as above
  // that passes checkImage, and object and ground images must come in pairs, since the
  // builder makes an empty region when either is missing. `imagesChecked` gets the
  // number of PNGs looked at.
  static std::vector<RegionImageProblem> checkDir(const std::string& dir, int* imagesChecked = nullptr);
};
