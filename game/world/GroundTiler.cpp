#include "game/world/GroundTiler.h"

#include "game/world/ObjFactory.h"
#include "game/world/RegionStage.h"
#include "game/world/RegionsLoader.h"

namespace {

enum Side { L, R, T, B, TL, TR, BL, BR, NONE };

constexpr int DX[] = {-1, 1, 0, 0, -1, 1, -1, 1};
constexpr int DY[] = {0, 0, 1, -1, 1, 1, -1, -1};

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
  TileKind kind;
  float rotation;

  bool matches(bool hl, bool hr, bool ht, bool hb) const {
    auto ok = [](int want, bool has) { return want < 0 || (want == 1) == has; };
    return ok(l, hl) && ok(r, hr) && ok(t, ht) && ok(b, hb);
  }
};

const TileKind SHADOW_LEFT = TileKind::of(ObjFactory::CELL_SHADOW_LEFT_0);
const TileKind SHADOW_LEFT_TOP = TileKind::of(ObjFactory::CELL_SHADOW_LEFT_TOP_0);
const TileKind SHADOW_LEFT_TOP_SMALL = TileKind::of(ObjFactory::CELL_SHADOW_LEFT_TOP_SMALL_0);

const ShadowLine SHADOW_LINES[] = {
    {0, -1, 0, -1, SHADOW_LEFT_TOP, 0.0f}, {0, -1, 1, 0, SHADOW_LEFT_TOP, 90.0f},
    {0, -1, 1, 1, SHADOW_LEFT, 0.0f},      {1, 1, 0, -1, SHADOW_LEFT, 270.0f},
    {1, 1, 1, 0, SHADOW_LEFT, 90.0f},      {1, 0, 0, -1, SHADOW_LEFT_TOP, 270.0f},
    {1, 0, 1, 0, SHADOW_LEFT_TOP, 180.0f}, {1, 0, 1, 1, SHADOW_LEFT, 180.0f},
};

void addTile(RegionStage& stage, const Chunk& chunk, const TileKind& kind, float u, float w, float rotation) {
  if (kind.kind == TileKind::NOT_LOOK_ONLY)
    stage.addDecor(chunk, DecorTile::of(kind.name, u, w, rotation));
  else
    stage.addDecor(chunk, DecorTile(static_cast<DecorTile::Kind>(kind.kind), u, w, rotation));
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

bool GroundTiler::layTiles(RegionStage& stage, Chunk& chunk, int x, int y, float u, float w) const {
  const int pid = ground.id(x, y);
  const TileKinds& own = kinds[static_cast<size_t>(pid)];
  auto at = [&](Side s) { return std::pair{x + DX[s], y + DY[s]}; };
  // Bitwise, not short-circuit: neighbours vary too much for branches to predict.
  auto differs = [&](int s) {
    const int g = ground.groundKindId(x + DX[s], y + DY[s]);
    return static_cast<unsigned>(g >= 0) & static_cast<unsigned>(g != pid);
  };
  auto continues = [&](Side s) {
    auto [nx, ny] = at(s);
    return ground.present(nx, ny) && (!ground.isGroundKind(nx, ny) || ground.id(nx, ny) == pid);
  };
  auto idOf = [&](Side s) {
    auto [nx, ny] = at(s);
    return ground.id(nx, ny);
  };
  // Strictly higher; false when either kind has no altitude.
  auto above = [&](int a, int b) {
    const int ha = altitude[static_cast<size_t>(a)], hb = altitude[static_cast<size_t>(b)];
    return ha != NO_ALTITUDE && hb != NO_ALTITUDE && ha > hb;
  };

  bool chunkOrigin = x % Chunk::CELLS_IN_CHUNK == 0 && y % Chunk::CELLS_IN_CHUNK == 0;
  if (chunkOrigin) chunk.isBigGround = continues(R) && continues(T) && continues(TR);
  if (!chunk.isBigGround) {
    addTile(stage, chunk, own.own, u, w, 0.0f);
  } else if (chunkOrigin) {
    float half = Cell::POINTS_IN_CELL * 0.5f;
    addTile(stage, chunk, own.big, u + half, w + half, 0.0f);
  }

  unsigned mask = 0;
  for (int s = 0; s < NONE; ++s) mask |= differs(s) << s;
  const int first = FIRST_ROW.row[mask];
  if (first == ROW_COUNT) return false;
  const AdjoinRow& row = ADJOIN_ROWS[first];
  // The first row whose sides differ decides, even when its altitude test fails.
  if (!above(idOf(row.higher), pid)) return false;
  addTile(stage, chunk, kinds[static_cast<size_t>(idOf(row.tileFrom))].adjoin[row.tile], u, w, row.rotation);
  return true;
}

void GroundTiler::layShadow(RegionStage& stage, const Chunk& chunk, int x, int y, float u, float w) const {
  auto has = [&](Side s) { return ground.present(x + DX[s], y + DY[s]); };
  const bool l = has(L), r = has(R), t = has(T), b = has(B);
  if (l && r && t && b) {
    // Ground on all four sides: only a missing corner casts a small shadow.
    for (auto [side, rotation] : {std::pair{TL, 0.0f}, {BL, 90.0f}, {TR, 270.0f}, {BR, 180.0f}})
      if (!has(side)) {
        addTile(stage, chunk, SHADOW_LEFT_TOP_SMALL, u, w, rotation);
        return;
      }
    return;
  }
  for (const ShadowLine& line : SHADOW_LINES) {
    if (!line.matches(l, r, t, b)) continue;
    addTile(stage, chunk, line.kind, u, w, line.rotation);
    return;
  }
}
