// Region images written as text, the source form of the authored content: a legend maps
// one character to a colour code, and a grid of 50 lines of 50 characters paints one
// image, its top line being the image's top row (y = 49).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/resources/Image.h"
#include "game/world/RegionImageCheck.h"

class RegionLegend {
 public:
  // Lines "C RRGGBBAA [description]"; blank lines and lines starting with '#' are
  // comments, so '#' cannot be a key. Every key and every code may appear once.
  // Nothing when a line is wrong; each fault is appended to `errors` as "source:line: ...".
  static std::optional<RegionLegend> parse(std::string_view text, std::string_view source,
                                           std::vector<std::string>& errors);

  const std::optional<eng::Color32>& colorOf(char key) const { return colors_[static_cast<unsigned char>(key)]; }

 private:
  std::array<std::optional<eng::Color32>, 256> colors_{};
};

class RegionTextGrid {
 public:
  static constexpr int SIDE = 50;

  // Exactly SIDE lines of SIDE legend keys (a final newline and "\r\n" endings are fine).
  // Nothing when the grid is malformed; faults go to `errors` as "source:line:column: ...".
  static std::optional<eng::Image> paint(std::string_view text, const RegionLegend& legend, std::string_view source,
                                         std::vector<std::string>& errors);

  // paint, then RegionImageCheck::checkImage for the role, its problems reported at
  // the grid's line and column.
  static std::optional<eng::Image> paintChecked(std::string_view text, const RegionLegend& legend, RegionImageRole role,
                                                std::string_view source, std::vector<std::string>& errors);

  // One image of a painted tree: its path below the tree without extension
  // ("levels_game/patterns/g1"), which is also its resource path below "regions/".
  struct Painted {
    std::string name;
    eng::Image image;
  };
  // Every "*.txt" grid under `dir`, recursively, in path order, painted with paintChecked
  // for the role its name gives; quest grids ("q/X_Y") with `questLegend`. A name the
  // game never loads, an object grid without its ground grid or the reverse, and a quest
  // grid without a quest legend are faults too. Faulty grids are left out.
  static std::vector<Painted> paintDir(const std::string& dir, const RegionLegend& legend,
                                       std::vector<std::string>& errors, const RegionLegend* questLegend = nullptr);

  // The text sources live in "content" beside the assets folder: content/legend.txt and
  // content/regions/X.txt for assets/regions/X.png.
  static std::string contentDirBeside(const std::string& assetsDir);

  // Text position of an image pixel, for messages about painted grids.
  static int lineOfRow(int y) { return SIDE - y; }
  static int columnOfX(int x) { return x + 1; }
};
