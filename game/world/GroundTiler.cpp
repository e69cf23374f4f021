#include "game/world/GroundTiler.h"

#include <array>
#include <cstring>
#include <utility>

#include "game/world/Chunk.h"
#include "game/world/DecorTile.h"
#include "game/world/ObjFactory.h"
#include "game/world/RegionsLoader.h"

namespace {

enum Side { L, R, T, B, TL, TR, BL, BR, NONE };

// Grid index offsets of the sides, in Side order.
std::array<int, NONE> sideOffsets(int stride) {
  return {-1, 1, stride, -stride, stride - 1, stride + 1, -stride - 1, -stride + 1};
}

enum AdjoinTile { LEFT, BOT_RIGHT, BOT_RIGHT_SMALL };

struct AdjoinRow {
  Side cond1;
  Side cond2;     // NONE: one condition only
  Side higher;    // the altitude test is made on this side
  Side tileFrom;  // corner tiles take their ground from the horizontal neighbour
  AdjoinTile tile;
  float rotation;
};

constexpr AdjoinRow ADJOIN_ROWS[] = {
    {R, T, R, R, BOT_RIGHT, 90.0f},        {R, B, B, R, BOT_RIGHT, 0.0f},
    {R, NONE, R, R, LEFT, 180.0f},         {L, T, L, L, BOT_RIGHT, 180.0f},
    {L, B, B, L, BOT_RIGHT, -90.0f},       {L, NONE, L, L, LEFT, 0.0f},
    {B, NONE, B, B, LEFT, 90.0f},          {T, NONE, T, T, LEFT, -90.0f},
    {TR, NONE, TR, TR, BOT_RIGHT_SMALL, 90.0f}, {BR, NONE, BR, BR, BOT_RIGHT_SMALL, 0.0f},
    {BL, NONE, BL, BL, BOT_RIGHT_SMALL, -90.0f}, {TL, NONE, TL, TL, BOT_RIGHT_SMALL, 180.0f},
};
constexpr int ROW_COUNT = sizeof(ADJOIN_ROWS) / sizeof(ADJOIN_ROWS[0]);

// The first row matched by each set of differing sides (bit per Side), or ROW_COUNT:
// one table read instead of twelve neighbour tests per cell.
struct FirstRowTable {
  uint8_t row[256];
  constexpr FirstRowTable() : row() {
    for (int mask = 0; mask < 256; ++mask) {
      row[mask] = ROW_COUNT;
      for (int i = 0; i < ROW_COUNT; ++i) {
        const AdjoinRow& r = ADJOIN_ROWS[i];
        if (!(mask & (1 << r.cond1)) || (r.cond2 != NONE && !(mask & (1 << r.cond2)))) continue;
        row[mask] = static_cast<uint8_t>(i);
        break;
      }
    }
  }
};
constexpr FirstRowTable FIRST_ROW;

using TileKind = GroundTiler::TileKind;

// Shadow by which sides have ground: 1 present, 0 missing, -1 either.
struct ShadowLine {
  int l, r, t, b;
  int kind;  // index into ShadowTable::kinds
  float rotation;

  bool matches(bool hl, bool hr, bool ht, bool hb) const {
    auto ok = [](int want, bool has) { return want < 0 || (want == 1) == has; };
    return ok(l, hl) && ok(r, hr) && ok(t, ht) && ok(b, hb);
  }
};

enum ShadowKind { SHADOW_LEFT_TOP, SHADOW_LEFT, SHADOW_LEFT_TOP_SMALL };

constexpr ShadowLine SHADOW_LINES[] = {
    {0, -1, 0, -1, SHADOW_LEFT_TOP, 0.0f}, {0, -1, 1, 0, SHADOW_LEFT_TOP, 90.0f},
    {0, -1, 1, 1, SHADOW_LEFT, 0.0f},      {1, 1, 0, -1, SHADOW_LEFT, 270.0f},
    {1, 1, 1, 0, SHADOW_LEFT, 90.0f},      {1, 0, 0, -1, SHADOW_LEFT_TOP, 270.0f},
    {1, 0, 1, 0, SHADOW_LEFT_TOP, 180.0f}, {1, 0, 1, 1, SHADOW_LEFT, 180.0f},
};

// The shadow for each set of present sides (bit per Side): one table read per cell.
struct ShadowTable {
  TileKind kinds[3] = {TileKind::of(ObjFactory::CELL_SHADOW_LEFT_TOP_0), TileKind::of(ObjFactory::CELL_SHADOW_LEFT_0),
                       TileKind::of(ObjFactory::CELL_SHADOW_LEFT_TOP_SMALL_0)};
  GroundTiler::Laid byPresent[256];

  ShadowTable() {
    for (int mask = 0; mask < 256; ++mask) {
      auto has = [&](Side s) { return (mask >> s) & 1; };
      GroundTiler::Laid& e = byPresent[mask];
      if (has(L) && has(R) && has(T) && has(B)) {
        // Ground on all four sides: only a missing corner casts a small shadow.
        for (auto [side, rotation] : {std::pair{TL, 0.0f}, {BL, 90.0f}, {TR, 270.0f}, {BR, 180.0f}})
          if (!has(side)) {
            e = {&kinds[SHADOW_LEFT_TOP_SMALL], rotation};
            break;
          }
        continue;
      }
      for (const ShadowLine& line : SHADOW_LINES)
        if (line.matches(has(L), has(R), has(T), has(B))) {
          e = {&kinds[line.kind], line.rotation};
          break;
        }
    }
  }
};

const ShadowTable& shadows() {
  static const ShadowTable table;
  return table;
}

}  // namespace

GroundTiler::TileKind GroundTiler::TileKind::of(std::string_view name) {
  std::optional<DecorTile::Kind> kind = DecorTile::lookOnlyKind(name);
  return {name, kind ? int{*kind} : NOT_LOOK_ONLY};
}

namespace {

// The neighbour on `side` of every cell from `begin` to `end`, into its bit of the masks:
// sixteen cells at a time, then one by one.
void markSide(const PixelCodes& ground, int begin, int end, int offset, int side, uint8_t* present, uint8_t* differs) {
  using Bytes = uint8_t __attribute__((vector_size(16)));
  const uint8_t* flags = ground.flags();
  const uint8_t* kinds = ground.groundKinds();
  const uint8_t bit = static_cast<uint8_t>(1u << side);
  auto load = [](const uint8_t* p) {
    Bytes v;
    std::memcpy(&v, p, sizeof v);
    return v;
  };
  auto orInto = [](uint8_t* p, Bytes v) {
    Bytes old;
    std::memcpy(&old, p, sizeof old);
    old |= v;
    std::memcpy(p, &old, sizeof old);
  };
  const Bytes bits = Bytes{} + bit, none = Bytes{};
  int i = begin;
  for (; i + 16 <= end; i += 16) {
    const Bytes k = load(kinds + i + offset);
    orInto(present + i, (load(flags + i + offset) & uint8_t{PixelCodes::PRESENT}) << side);
    orInto(differs + i, reinterpret_cast<Bytes>((k != none) & (k != load(kinds + i))) & bits);
  }
  for (; i < end; ++i) {
    present[i] |= static_cast<uint8_t>((flags[i + offset] & PixelCodes::PRESENT) ? bit : 0);
    const uint8_t k = kinds[i + offset];
    differs[i] |= static_cast<uint8_t>(k != 0 && k != kinds[i] ? bit : 0);
  }
}

}  // namespace

GroundTiler::GroundTiler(const PixelCodes& ground) : ground(ground) {
  const auto& table = RegionsLoader::groundAltitude();
  const size_t n = static_cast<size_t>(ground.idCount());
  altitude.resize(n, NO_ALTITUDE);
  kinds.resize(n);
  for (size_t id = 0; id < n; ++id) {
    const std::string& code = ground.codeOf(static_cast<int>(id));
    auto it = table.find(code);
    if (it != table.end()) altitude[id] = it->second;
    kinds[id] = {
        TileKind::of(code),
        TileKind::of(RegionsLoader::getBigGroudType(code)),
        {TileKind::of(RegionsLoader::getLeftAdjoin(code)), TileKind::of(RegionsLoader::getBotRightAdjoin(code)),
         TileKind::of(RegionsLoader::getBotRightSmallAdjoin(code))}};
  }
  static_assert(BIG_SIDES == ((1u << R) | (1u << T) | (1u << TR)));
  shadowByPresent = shadows().byPresent;
  present.resize(static_cast<size_t>(ground.cellCount()));
  differs.resize(present.size());
  adjoinTiles.resize(present.size());
  if (ground.width() == 0 || ground.height() == 0) return;
  // Every index from the first cell to the last has its eight neighbours inside the grid.
  const int begin = ground.at(0, 0), end = ground.at(ground.width() - 1, ground.height() - 1) + 1;
  const std::array<int, NONE> off = sideOffsets(ground.stride());
  for (int s = 0; s < NONE; ++s) markSide(ground, begin, end, off[s], s, present.data(), differs.data());
  for (int i = begin; i < end; ++i) {
    if (!differs[static_cast<size_t>(i)]) continue;
    const int row = adjoinRow(i, off.data());
    if (row == NO_ROW) continue;
    const AdjoinRow& r = ADJOIN_ROWS[row];
    const int from = i + off[r.tileFrom];
    adjoinTiles[static_cast<size_t>(i)] = {&kinds[static_cast<size_t>(ground.idAt(from))].adjoin[r.tile], r.rotation};
  }
}

int GroundTiler::adjoinRow(int here, const int* sideOffsets) const {
  const int first = FIRST_ROW.row[differs[static_cast<size_t>(here)]];
  // The first row whose sides differ decides, even when its altitude test fails.
  if (first == ROW_COUNT) return NO_ROW;
  const int higher = here + sideOffsets[ADJOIN_ROWS[first].higher];
  // Strictly higher; false when either kind has no altitude.
  const int ha = altitude[static_cast<size_t>(ground.idAt(higher))];
  const int hb = altitude[static_cast<size_t>(ground.idAt(here))];
  return ha != NO_ALTITUDE && hb != NO_ALTITUDE && ha > hb ? first : NO_ROW;
}
