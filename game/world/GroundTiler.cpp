#include "game/world/GroundTiler.h"

#include <utility>

#include "game/world/Chunk.h"
#include "game/world/DecorTile.h"
#include "game/world/ObjFactory.h"
#include "game/world/RegionsLoader.h"

namespace {

enum Side { L, R, T, B, TL, TR, BL, BR, NONE };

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
  struct Entry {
    const TileKind* kind = nullptr;
    float rotation = 0.0f;
  };
  Entry byPresent[256];

  ShadowTable() {
    for (int mask = 0; mask < 256; ++mask) {
      auto has = [&](Side s) { return (mask >> s) & 1; };
      Entry& e = byPresent[mask];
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
}

void GroundTiler::tilesOf(int x, int y, bool& chunkIsBig, CellTiles& tiles) const {
  const int stride = ground.stride();
  const int off[NONE] = {-1, 1, stride, -stride, stride - 1, stride + 1, -stride - 1, -stride + 1};
  const int here = ground.at(x, y);
  const int pid = ground.idAt(here);
  // Bitwise, not short-circuit: neighbours vary too much for branches to predict.
  unsigned present = 0, differs = 0;
#pragma GCC unroll 8
  for (int s = 0; s < NONE; ++s) {
    const int n = here + off[s];
    present |= static_cast<unsigned>(ground.presentAt(n)) << s;
    differs |= (static_cast<unsigned>(ground.isGroundKindAt(n)) & static_cast<unsigned>(ground.idAt(n) != pid)) << s;
  }
  auto continues = [&](Side s) {
    const int n = here + off[s];
    return ground.presentAt(n) && (!ground.isGroundKindAt(n) || ground.idAt(n) == pid);
  };
  // Strictly higher; false when either kind has no altitude.
  auto above = [&](int a, int b) {
    const int ha = altitude[static_cast<size_t>(a)], hb = altitude[static_cast<size_t>(b)];
    return ha != NO_ALTITUDE && hb != NO_ALTITUDE && ha > hb;
  };

  const TileKinds& own = kinds[static_cast<size_t>(pid)];
  const bool chunkOrigin = x % Chunk::CELLS_IN_CHUNK == 0 && y % Chunk::CELLS_IN_CHUNK == 0;
  if (chunkOrigin) chunkIsBig = continues(R) && continues(T) && continues(TR);
  if (!chunkIsBig) {
    tiles.base = &own.own;
  } else if (chunkOrigin) {
    tiles.base = &own.big;
    tiles.big = true;
  }

  const int first = FIRST_ROW.row[differs];
  // The first row whose sides differ decides, even when its altitude test fails.
  if (first != ROW_COUNT) {
    const AdjoinRow& row = ADJOIN_ROWS[first];
    if (above(ground.idAt(here + off[row.higher]), pid)) {
      tiles.adjoin = &kinds[static_cast<size_t>(ground.idAt(here + off[row.tileFrom]))].adjoin[row.tile];
      tiles.adjoinRotation = row.rotation;
    }
  }

  const ShadowTable::Entry& shadow = shadows().byPresent[present];
  tiles.shadow = shadow.kind;
  tiles.shadowRotation = shadow.rotation;
}
