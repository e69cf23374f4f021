/*
 * Turns text grids into region images: a legend text is parsed into a table from key character to
 * colour, and each grid character is looked up there and painted as one pixel. paintDir walks a
 * folder, takes each grid's role from its name and hands it to paintChecked, which runs paint and
 * then checkImage. Faults are appended to the caller's error list and work goes on where it can,
 * so one run can report many of them. A legend or grid with a fault yields nothing, while the
 * other grids of a folder are still painted.
 */
#include "game/world/RegionTextGrid.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <unordered_map>

#include "engine/platform/Files.h"
#include "engine/resources/ColorText.h"

namespace {

// Splits on '\n' and drops a trailing '\r'; a final newline does not start another line.
std::vector<std::string_view> splitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  // An empty text gives no lines, and "a\n\nb" gives three, the middle one empty.
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

std::string at(std::string_view source, size_t line) { return std::string(source) + ":" + std::to_string(line) + ": "; }

// The catalogue spells codes with eight upper-case digits; anything else is a typo here.
bool isCatalogueSpelling(std::string_view code) {
  // Accepting one spelling only also lets parse find a repeated colour by comparing the strings.
  if (code.size() != 8) return false;
  for (char c : code)
    if (!(std::isdigit(static_cast<unsigned char>(c)) || (c >= 'A' && c <= 'F'))) return false;
  return true;
}

std::string printable(char c) {
  // Unprintable bytes are shown by number: a tab reads "byte 9".
  if (std::isprint(static_cast<unsigned char>(c))) return std::string("'") + c + "'";
  return "byte " + std::to_string(static_cast<unsigned char>(c));
}

}  // namespace

std::optional<RegionLegend> RegionLegend::parse(std::string_view text, std::string_view source,
                                                std::vector<std::string>& errors) {
  RegionLegend legend;
  std::unordered_map<std::string, char> keyOfCode;
  // The caller's list may already hold faults, so success is judged by whether it grew.
  const size_t errorsBefore = errors.size();
  const std::vector<std::string_view> lines = splitLines(text);
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string_view line = lines[i];
    const size_t lineNo = i + 1;
    if (line.find_first_not_of(" \t") == std::string_view::npos || line.front() == '#') continue;
    const char key = line.front();
    // Indented lines end up here too: " #note" is a fault, not a comment.
    if (key == ' ' || key == '\t' || !std::isprint(static_cast<unsigned char>(key))) {
      errors.push_back(at(source, lineNo) + "a key is one printable character at the start of the line");
      continue;
    }
    if (line.size() < 2 || (line[1] != ' ' && line[1] != '\t')) {
      errors.push_back(at(source, lineNo) + "expected one key character, blanks, then the colour code");
      continue;
    }
    std::string_view rest = line.substr(1);
    const size_t codeStart = rest.find_first_not_of(" \t");
    // A key followed by blanks alone gets here; a bare key already failed above.
    if (codeStart == std::string_view::npos) {
      errors.push_back(at(source, lineNo) + "key " + printable(key) + " has no colour code");
      continue;
    }
    rest.remove_prefix(codeStart);
    // Without a further blank the code runs to the end of the line; whatever follows a blank is
    // description and is ignored.
    const std::string code(rest.substr(0, rest.find_first_of(" \t")));
    if (!isCatalogueSpelling(code)) {
      errors.push_back(at(source, lineNo) + "'" + code + "' is not an RRGGBBAA code in upper-case hex");
      continue;
    }
    // Tested before the code is recorded, so a rejected second line for a key does not claim its
    // colour.
    if (legend.colors_[static_cast<unsigned char>(key)]) {
      errors.push_back(at(source, lineNo) + "key " + printable(key) + " defined twice");
      continue;
    }
    auto [it, added] = keyOfCode.emplace(code, key);
    if (!added) {
      errors.push_back(at(source, lineNo) + code + " already has the key " + printable(it->second));
      continue;
    }
    legend.colors_[static_cast<unsigned char>(key)] = eng::parseHex(code);
  }
  if (errors.size() != errorsBefore) return std::nullopt;
  return legend;
}

std::optional<eng::Image> RegionTextGrid::paint(std::string_view text, const RegionLegend& legend,
                                                std::string_view source, std::vector<std::string>& errors) {
  const size_t errorsBefore = errors.size();
  const std::vector<std::string_view> lines = splitLines(text);
  if (lines.size() != static_cast<size_t>(SIDE))
    errors.push_back(std::string(source) + ": " + std::to_string(lines.size()) + " lines, expected " +
                     std::to_string(SIDE));
  eng::Image image(SIDE, SIDE);
  // With a wrong line count the rows that exist are still checked, but never more than the image
  // has.
  const size_t rows = std::min(lines.size(), static_cast<size_t>(SIDE));
  for (size_t i = 0; i < rows; ++i) {
    std::string_view line = lines[i];
    const size_t lineNo = i + 1;
    if (line.size() != static_cast<size_t>(SIDE)) {
      errors.push_back(at(source, lineNo) + std::to_string(line.size()) + " characters, expected " +
                       std::to_string(SIDE));
      continue;
    }
    const int y = SIDE - 1 - static_cast<int>(i);
    for (int x = 0; x < SIDE; ++x) {
      const std::optional<eng::Color32>& color = legend.colorOf(line[static_cast<size_t>(x)]);
      // The rest of the row is still checked, so each unknown character gets its own message.
      if (!color) {
        errors.push_back(std::string(source) + ":" + std::to_string(lineNo) + ":" + std::to_string(columnOfX(x)) +
                         ": " + printable(line[static_cast<size_t>(x)]) + " is not in the legend");
        continue;
      }
      image.setPixel(x, y, *color);
    }
  }
  if (errors.size() != errorsBefore) return std::nullopt;
  return image;
}

std::optional<eng::Image> RegionTextGrid::paintChecked(std::string_view text, const RegionLegend& legend,
                                                       RegionImageRole role, std::string_view source,
                                                       std::vector<std::string>& errors) {
  std::optional<eng::Image> image = paint(text, legend, source, errors);
  if (!image) return std::nullopt;
  std::vector<RegionImageProblem> problems;
  RegionImageCheck::checkImage(*image, role, source, problems);
  // Pixel positions become text positions: pixel (0, 49) is reported as 1:1 and (49, 0) as 50:50.
  for (const RegionImageProblem& p : problems)
    errors.push_back(std::string(source) + ":" + std::to_string(lineOfRow(p.y)) + ":" + std::to_string(columnOfX(p.x)) +
                     ": " + p.code + ": " + p.what);
  if (!problems.empty()) return std::nullopt;
  return image;
}

std::vector<RegionTextGrid::Painted> RegionTextGrid::paintDir(const std::string& dir, const RegionLegend& legend,
                                                              std::vector<std::string>& errors,
                                                              const RegionLegend* questLegend) {
  namespace fs = std::filesystem;
  std::vector<Painted> painted;
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) {
    errors.push_back(dir + ": not a folder");
    return painted;
  }
  std::vector<fs::path> grids;
  for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec))
    if (it->is_regular_file(ec) && it->path().extension() == ".txt") grids.push_back(it->path());
  // A failure partway ends the walk; the grids found before it are still painted.
  if (ec) errors.push_back(dir + ": cannot be read: " + ec.message());
  // Directory iteration has no fixed order; sorting keeps results and messages in the same order
  // on each run.
  std::sort(grids.begin(), grids.end());

  std::set<std::string> names;
  // All names are gathered before painting, because a partner may sort after the grid that needs
  // it.
  for (const fs::path& grid : grids) names.insert((grid.lexically_relative(dir)).replace_extension().string());
  for (const fs::path& grid : grids) {
    const std::string source = grid.string();
    const std::string name = grid.lexically_relative(dir).replace_extension().string();
    const std::optional<RegionImageRole> role = RegionImageCheck::roleForPath(name);
    if (!role) {
      errors.push_back(source + ": not a name the game loads (N, N_M, gN or gN_M)");
      continue;
    }
    if (*role != RegionImageRole::QUEST) {
      const fs::path relative(name);
      // Only the file name changes: "patterns/g1" looks for "patterns/1", and "3_4" looks for
      // "g3_4".
      const std::string stem = relative.filename().string();
      const std::string partner =
          (relative.parent_path() / (*role == RegionImageRole::GROUND ? stem.substr(1) : "g" + stem)).string();
      // Only the partner's presence counts here; one that fails to paint does not hold this grid
      // back.
      if (!names.count(partner)) {
        errors.push_back(source + ": no partner grid " + partner + ".txt");
        continue;
      }
    }
    if (*role == RegionImageRole::QUEST && !questLegend) {
      errors.push_back(source + ": no quest legend");
      continue;
    }
    const std::optional<std::string> text = eng::Files::readFile(source);
    if (!text) {
      errors.push_back(source + ": cannot be read");
      continue;
    }
    // The check above ensures questLegend is set whenever a quest grid gets here.
    const RegionLegend& keys = *role == RegionImageRole::QUEST ? *questLegend : legend;
    std::optional<eng::Image> image = paintChecked(*text, keys, *role, source, errors);
    if (image) painted.push_back({name, std::move(*image)});
  }
  return painted;
}

// Works on the path text alone, without touching the disk: "game/assets" and "game/assets/" both
// give "game/content".
std::string RegionTextGrid::contentDirBeside(const std::string& assetsDir) {
  std::filesystem::path assets(assetsDir);
  // "assets/" names the same folder as "assets".
  if (!assets.has_filename()) assets = assets.parent_path();
  return (assets.parent_path() / "content").string();
}
