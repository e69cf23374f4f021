/*
 * Checks how a region drawn as text becomes a 50 by 50 image. Legend text is parsed into a table
 * from key character to colour, a grid of characters is painted through that table, and a further
 * check holds the colours against the rules for the image's role. The helpers build a good legend
 * and a uniform grid, so a test alters just the cells or lines it is about. Faults are gathered in
 * a caller's list of strings, and tests look at both the missing result and the text naming path,
 * line and column.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "game/world/RegionTextGrid.h"
#include "support/TempDir.h"

namespace {

// Codes are RRGGBBAA, so 00FF0055 is green with alpha 0x55. The last byte matters later: ground
// images accept alpha 55 or 00, which makes 'g' a ground key and 'O', with alpha FF, a wrong one
// there.
const char* LEGEND = R"(# test legend
.  00000000  nothing
g  00FF0055  GRASS_01
O	000000FF  STONE, a tab before the code
X  8A9950FF  LVL_EXIT
q  00FFD1FF  quest cell
)";

RegionLegend legend() {
  std::vector<std::string> errors;
  auto parsed = RegionLegend::parse(LEGEND, "legend.txt", errors);
  EXPECT_TRUE(errors.empty());
  return *parsed;
}

// 50 lines of `fill`; `edits` put one character at (line, column), both from 1.
std::string grid(char fill, std::vector<std::tuple<int, int, char>> edits = {}) {
  // With its newline each line takes 51 characters, so line n starts at index (n - 1) * 51. The
  // tests that cut pieces out of the text rely on this.
  std::vector<std::string> lines(50, std::string(50, fill));
  for (auto [line, column, c] : edits) lines[static_cast<size_t>(line - 1)][static_cast<size_t>(column - 1)] = c;
  std::string text;
  for (const std::string& l : lines) text += l + "\n";
  return text;
}

// Looks for a part of a message in any entry, so a test need not fix the order or the number of
// the errors.
bool mentions(const std::vector<std::string>& errors, const std::string& part) {
  for (const std::string& e : errors)
    if (e.find(part) != std::string::npos) return true;
  return false;
}

void write(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path) << text;
}

}  // namespace

TEST(RegionLegend, ReadsKeysCodesAndComments) {
  RegionLegend l = legend();
  EXPECT_EQ(l.colorOf('.'), (eng::Color32{0, 0, 0, 0}));
  EXPECT_EQ(l.colorOf('g'), (eng::Color32{0, 0xFF, 0, 0x55}));
  EXPECT_EQ(l.colorOf('O'), (eng::Color32{0, 0, 0, 0xFF}));
  // A line starting with '#' is a comment, so '#' never becomes a key; an unknown key gives an
  // empty optional, not a default colour.
  EXPECT_FALSE(l.colorOf('#').has_value());
  EXPECT_FALSE(l.colorOf('x').has_value());
}

TEST(RegionLegend, RejectsFaultyLinesNamingTheLine) {
  struct Case {
    const char* text;
    const char* error;
  };
  // Each text holds one fault. The last two show that the table is one to one: neither a key nor a
  // colour may appear twice, even when the other half of the line is new.
  const Case cases[] = {
      {"O 000000ff\n", "legend.txt:1: '000000ff' is not an RRGGBBAA code"},
      {"O 000000F\n", "is not an RRGGBBAA code"},
      {"O 00000GFF\n", "is not an RRGGBBAA code"},
      {"O\n", "expected one key character"},
      {"OO 000000FF\n", "expected one key character"},
      {"O   \n", "key 'O' has no colour code"},
      {"O \n", "legend.txt:1: key 'O' has no colour code"},
      {"O\t\n", "legend.txt:1: key 'O' has no colour code"},
      {" O 000000FF\n", "a key is one printable character"},
      {"# fine\nO 000000FF\nO 000001FF\n", "legend.txt:3: key 'O' defined twice"},
      {"O 000000FF\nT 000000FF\n", "legend.txt:2: 000000FF already has the key 'O'"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> errors;
    EXPECT_FALSE(RegionLegend::parse(c.text, "legend.txt", errors)) << c.text;
    EXPECT_TRUE(mentions(errors, c.error)) << c.text << " gave: " << (errors.empty() ? "" : errors[0]);
  }
}

TEST(RegionTextGrid, TopLineIsTheImagesTopRow) {
  std::vector<std::string> errors;
  auto image = RegionTextGrid::paint(grid('.', {{1, 1, 'O'}, {50, 50, 'X'}, {2, 4, 'g'}}), legend(), "a.txt", errors);
  ASSERT_TRUE(image) << errors[0];
  EXPECT_EQ(image->width(), 50);
  EXPECT_EQ(image->height(), 50);
  EXPECT_EQ(image->getPixel32(0, 49), (eng::Color32{0, 0, 0, 0xFF}));
  EXPECT_EQ(image->getPixel32(49, 0), (eng::Color32{0x8A, 0x99, 0x50, 0xFF}));
  EXPECT_EQ(image->getPixel32(3, 48), (eng::Color32{0, 0xFF, 0, 0x55}));
  EXPECT_EQ(image->getPixel32(25, 25), (eng::Color32{0, 0, 0, 0}));
}

TEST(RegionTextGrid, AcceptsWindowsLineEndsAndAMissingLastNewline) {
  std::string text;
  // The last line, i = 49, gets no line end at all, yet must still count as the fiftieth line; the
  // '\r' must not count as a 51st character.
  for (int i = 0; i < 50; ++i) text += std::string(50, 'g') + (i < 49 ? "\r\n" : "");
  std::vector<std::string> errors;
  auto image = RegionTextGrid::paint(text, legend(), "a.txt", errors);
  ASSERT_TRUE(image) << errors[0];
  EXPECT_EQ(image->getPixel32(0, 0), (eng::Color32{0, 0xFF, 0, 0x55}));
}

TEST(RegionTextGrid, ReportsEachFaultAtItsLineAndColumn) {
  std::string shortGrid = grid('.');
  shortGrid.erase(shortGrid.rfind('\n', shortGrid.size() - 2) + 1);
  std::string narrowLine = grid('.');
  narrowLine.erase(3 * 51 - 2, 1);
  struct Case {
    std::string text;
    const char* error;
  };
  const Case cases[] = {
      {shortGrid, "a.txt: 49 lines, expected 50"},
      {grid('.') + std::string(50, '.') + "\n", "a.txt: 51 lines, expected 50"},
      {narrowLine, "a.txt:3: 49 characters, expected 50"},
      {grid('.', {{5, 7, 'z'}}), "a.txt:5:7: 'z' is not in the legend"},
      {grid('.', {{9, 50, '\t'}}), "a.txt:9:50: byte 9 is not in the legend"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> errors;
    EXPECT_FALSE(RegionTextGrid::paint(c.text, legend(), "a.txt", errors));
    EXPECT_TRUE(mentions(errors, c.error)) << c.error << " gave: " << (errors.empty() ? "" : errors[0]);
  }
}

TEST(RegionTextGrid, PaintCheckedRejectsCodesOfTheOtherImage) {
  std::vector<std::string> errors;
  EXPECT_FALSE(
      RegionTextGrid::paintChecked(grid('g', {{2, 3, 'O'}}), legend(), RegionImageRole::GROUND, "g1.txt", errors));
  // Exactly one error also shows that the other 2499 cells, all 'g' with alpha 55, passed the
  // ground check.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "g1.txt:2:3: 000000FF: alpha must be 55 or 00");

  errors.clear();
  // 'q' is in the legend, so plain painting would accept it; the object role is what refuses its
  // colour.
  EXPECT_FALSE(
      RegionTextGrid::paintChecked(grid('.', {{50, 1, 'q'}}), legend(), RegionImageRole::OBJECT, "1.txt", errors));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "1.txt:50:1: 00FFD1FF: unknown code");

  errors.clear();
  EXPECT_TRUE(
      RegionTextGrid::paintChecked(grid('.', {{50, 1, 'X'}}), legend(), RegionImageRole::OBJECT, "1.txt", errors));
  EXPECT_TRUE(errors.empty());
}

TEST(RegionTextGrid, PaintDirPairsGridsAndNamesThemByPath) {
  TempDir dir;
  // The folder mixes good pairs with single faults: 2 and g7 lack partners, notes has no usable
  // name, and g3 has a partner but a colour the ground role refuses.
  write(dir.path() / "patterns/1.txt", grid('.', {{1, 1, 'X'}}));
  write(dir.path() / "patterns/g1.txt", grid('g'));
  write(dir.path() / "q/3_3.txt", grid('.', {{1, 1, 'q'}}));
  write(dir.path() / "patterns/2.txt", grid('.'));
  write(dir.path() / "patterns/g7.txt", grid('g'));
  write(dir.path() / "patterns/notes.txt", grid('.'));
  write(dir.path() / "patterns/g3.txt", grid('O'));
  write(dir.path() / "patterns/3.txt", grid('.'));

  std::vector<std::string> errors;
  const RegionLegend questLegend = legend();
  auto painted = RegionTextGrid::paintDir(dir.path().string(), legend(), errors, &questLegend);
  std::vector<std::string> names;
  for (const auto& p : painted) names.push_back(p.name);
  // One bad file does not stop the rest, and patterns/3 is kept although its partner g3 failed: a
  // partner has to exist, not to be faultless. The quest grid q/3_3 needs no partner. The names
  // come in sorted order.
  EXPECT_EQ(names, (std::vector<std::string>{"patterns/1", "patterns/3", "patterns/g1", "q/3_3"}));
  EXPECT_EQ(painted[0].image.getPixel32(0, 49), (eng::Color32{0x8A, 0x99, 0x50, 0xFF}));

  EXPECT_TRUE(mentions(errors, "patterns/2.txt: no partner grid patterns/g2.txt"));
  EXPECT_TRUE(mentions(errors, "patterns/g7.txt: no partner grid patterns/7.txt"));
  EXPECT_TRUE(mentions(errors, "patterns/notes.txt: not a name the game loads"));
  EXPECT_TRUE(mentions(errors, "patterns/g3.txt:1:1: 000000FF: alpha must be 55 or 00"));

  // The same folder without a quest legend: the grid under q is then reported, not painted with
  // the ordinary legend.
  errors.clear();
  RegionTextGrid::paintDir(dir.path().string(), legend(), errors);
  EXPECT_TRUE(mentions(errors, "q/3_3.txt: no quest legend"));
}

TEST(RegionTextGrid, PaintDirOfAMissingFolderIsAFault) {
  std::vector<std::string> errors;
  EXPECT_TRUE(RegionTextGrid::paintDir("/nonexistent/regions", legend(), errors).empty());
  EXPECT_TRUE(mentions(errors, "/nonexistent/regions: not a folder"));
}

TEST(RegionTextGrid, ContentLivesBesideTheAssetsFolder) {
  EXPECT_EQ(RegionTextGrid::contentDirBeside("/repo/assets"), "/repo/content");
  EXPECT_EQ(RegionTextGrid::contentDirBeside("/repo/assets/"), "/repo/content");
}
