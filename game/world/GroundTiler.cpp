#include "game/world/GroundTiler.h"

#include "game/combat/BaseObj.h"
#include "game/world/ObjFactory.h"
#include "game/world/RegionsLoader.h"

namespace {

enum Side { L, R, T, B, TL, TR, BL, BR, NONE };

constexpr int DX[] = {-1, 1, 0, 0, -1, 1, -1, 1};
constexpr int DY[] = {0, 0, 1, -1, 1, 1, -1, -1};

using TileOf = std::string_view (*)(std::string_view);

struct AdjoinRow {
  Side cond1;
  Side cond2;     // NONE: one condition only
  Side higher;    // the altitude test is made on this side
  Side tileFrom;  // corner tiles take their ground from the horizontal neighbour
  TileOf tile;
  float rotation;
};

const AdjoinRow ADJOIN_ROWS[] = {
    {R, T, R, R, RegionsLoader::getBotRightAdjoin, 90.0f},
    {R, B, B, R, RegionsLoader::getBotRightAdjoin, 0.0f},
    {R, NONE, R, R, RegionsLoader::getLeftAdjoin, 180.0f},
    {L, T, L, L, RegionsLoader::getBotRightAdjoin, 180.0f},
    {L, B, B, L, RegionsLoader::getBotRightAdjoin, -90.0f},
    {L, NONE, L, L, RegionsLoader::getLeftAdjoin, 0.0f},
    {B, NONE, B, B, RegionsLoader::getLeftAdjoin, 90.0f},
    {T, NONE, T, T, RegionsLoader::getLeftAdjoin, -90.0f},
    {TR, NONE, TR, TR, RegionsLoader::getBotRightSmallAdjoin, 90.0f},
    {BR, NONE, BR, BR, RegionsLoader::getBotRightSmallAdjoin, 0.0f},
    {BL, NONE, BL, BL, RegionsLoader::getBotRightSmallAdjoin, -90.0f},
    {TL, NONE, TL, TL, RegionsLoader::getBotRightSmallAdjoin, 180.0f},
};

// Shadow by which sides have ground: 1 present, 0 missing, -1 either.
struct ShadowLine {
  int l, r, t, b;
  std::string_view kind;
  float rotation;

  bool matches(bool hl, bool hr, bool ht, bool hb) const {
    auto ok = [](int want, bool has) { return want < 0 || (want == 1) == has; };
    return ok(l, hl) && ok(r, hr) && ok(t, ht) && ok(b, hb);
  }
};

const ShadowLine SHADOW_LINES[] = {
    {0, -1, 0, -1, ObjFactory::CELL_SHADOW_LEFT_TOP_0, 0.0f}, {0, -1, 1, 0, ObjFactory::CELL_SHADOW_LEFT_TOP_0, 90.0f},
    {0, -1, 1, 1, ObjFactory::CELL_SHADOW_LEFT_0, 0.0f},      {1, 1, 0, -1, ObjFactory::CELL_SHADOW_LEFT_0, 270.0f},
    {1, 1, 1, 0, ObjFactory::CELL_SHADOW_LEFT_0, 90.0f},      {1, 0, 0, -1, ObjFactory::CELL_SHADOW_LEFT_TOP_0, 270.0f},
    {1, 0, 1, 0, ObjFactory::CELL_SHADOW_LEFT_TOP_0, 180.0f}, {1, 0, 1, 1, ObjFactory::CELL_SHADOW_LEFT_0, 180.0f},
};

void addTile(Chunk& chunk, std::string_view kind, float u, float w, float rotation) {
  auto tile = ObjFactory::create(kind, u, w);
  tile->originRotation = rotation;
  chunk.decor.push_back(std::move(tile));
}

}  // namespace

GroundTiler::GroundTiler(const PixelCodes& ground) : ground(ground) {
  const auto& table = RegionsLoader::groundAltitude();
  altitude.resize(static_cast<size_t>(ground.idCount()), NO_ALTITUDE);
  for (int id = 0; id < ground.idCount(); ++id) {
    auto it = table.find(ground.codeOf(id));
    if (it != table.end()) altitude[static_cast<size_t>(id)] = it->second;
  }
}

bool GroundTiler::layTiles(Chunk& chunk, int x, int y, float u, float w) const {
  const int pid = ground.id(x, y);
  const std::string& p = ground.codeOf(pid);
  auto at = [&](Side s) { return std::pair{x + DX[s], y + DY[s]}; };
  auto differs = [&](Side s) {
    auto [nx, ny] = at(s);
    return ground.isGroundKind(nx, ny) && ground.id(nx, ny) != pid;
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
    addTile(chunk, p, u, w, 0.0f);
  } else if (chunkOrigin) {
    float half = Cell::POINTS_IN_CELL * 0.5f;
    addTile(chunk, RegionsLoader::getBigGroudType(p), u + half, w + half, 0.0f);
  }

  for (const AdjoinRow& row : ADJOIN_ROWS) {
    if (!differs(row.cond1) || (row.cond2 != NONE && !differs(row.cond2))) continue;
    // The first row whose sides differ decides, even when its altitude test fails.
    if (!above(idOf(row.higher), pid)) return false;
    addTile(chunk, row.tile(ground.codeOf(idOf(row.tileFrom))), u, w, row.rotation);
    return true;
  }
  return false;
}

void GroundTiler::layShadow(Chunk& chunk, int x, int y, float u, float w) const {
  auto has = [&](Side s) { return ground.present(x + DX[s], y + DY[s]); };
  const bool l = has(L), r = has(R), t = has(T), b = has(B);
  if (l && r && t && b) {
    // Ground on all four sides: only a missing corner casts a small shadow.
    for (auto [side, rotation] : {std::pair{TL, 0.0f}, {BL, 90.0f}, {TR, 270.0f}, {BR, 180.0f}})
      if (!has(side)) {
        addTile(chunk, ObjFactory::CELL_SHADOW_LEFT_TOP_SMALL_0, u, w, rotation);
        return;
      }
    return;
  }
  for (const ShadowLine& line : SHADOW_LINES) {
    if (!line.matches(l, r, t, b)) continue;
    addTile(chunk, line.kind, u, w, line.rotation);
    return;
  }
}
