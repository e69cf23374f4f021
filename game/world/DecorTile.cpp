/*
 * Numbers the look-only kinds by their position in LOOK_ONLY and carries out a decor entry's work
 * in one of two ways. DecorList::add decides which: a listed type becomes a bare tile with a kind
 * number and place, any other gets a full record. From then on each method checks record_ first
 * and passes the work to it, or else uses the tile's own fields.
 */
#include "game/world/DecorTile.h"

#include <unordered_map>

#include "engine/core/GameObject.h"
#include "game/objects/BaseObj.h"
#include "game/world/DecorList.h"
#include "game/world/ObjFactory.h"

namespace {

using F = ObjFactory;

// Their templates draw and nothing else.
constexpr std::string_view LOOK_ONLY[] = {
    F::GRASS_01,
    F::GRASS_02,
    F::DIRT,
    F::SAND,
    F::DARK_GROUND,
    F::SNOW,
    F::TILES,
    F::TILES_LOW,
    F::GRASS_01_2x2,
    F::GRASS_02_2x2,
    F::DIRT_2x2,
    F::SAND_2x2,
    F::DARK_GROUND_2x2,
    F::SNOW_2x2,
    F::TILES_2x2,
    F::GRASS_02_ADJ_LEFT,
    F::GRASS_02_ADJ_BOT_RIGHT,
    F::GRASS_02_ADJ_BOT_RIGHT_S,
    F::SAND_ADJ_LEFT,
    F::SAND_ADJ_BOT_RIGHT,
    F::SAND_ADJ_BOT_RIGHT_S,
    F::DIRT_ADJ_LEFT,
    F::DIRT_ADJ_BOT_RIGHT,
    F::DIRT_ADJ_BOT_RIGHT_S,
    F::DARK_GROUND_ADJ_LEFT,
    F::DARK_GROUND_ADJ_BOT_RIGHT,
    F::DARK_GROUND_ADJ_BOT_RIGHT_S,
    F::SNOW_ADJ_LEFT,
    F::SNOW_ADJ_BOT_RIGHT,
    F::SNOW_ADJ_BOT_RIGHT_S,
    F::TILES_ADJ_LEFT,
    F::TILES_ADJ_BOT_RIGHT,
    F::TILES_ADJ_BOT_RIGHT_S,
    F::CELL_SHADOW_LEFT_0,
    F::CELL_SHADOW_LEFT_TOP_0,
    F::CELL_SHADOW_LEFT_TOP_SMALL_0,
    F::GROUND_DECOR_1,
    F::GROUND_DECOR_2,
    F::GROUND_DECOR_3,
    F::GROUND_DECOR_4,
    F::GROUND_DECOR_5,
    F::GROUND_DECOR_6,
    F::GROUND_DECOR_7,
    F::GROUND_DECOR_8,
    F::GROUND_DECOR_9,
    F::GROUND_DECOR_10,
    F::GROUND_DECOR_11,
    F::GROUND_DECOR_12,
    F::GROUND_DECOR_13,
};

}  // namespace

std::optional<DecorTile::Kind> DecorTile::lookOnlyKind(std::string_view type) {
  // Built once, on the first call. The number is the array index, so GRASS_01 gives 0 and DIRT
  // gives 2; it must fit the uint8_t Kind.
  static const std::unordered_map<std::string_view, Kind> table = [] {
    std::unordered_map<std::string_view, Kind> t;
    for (size_t i = 0; i < std::size(LOOK_ONLY); ++i) t.emplace(LOOK_ONLY[i], static_cast<Kind>(i));
    return t;
  }();
  auto it = table.find(type);
  if (it == table.end()) return std::nullopt;
  return it->second;
}

// No range check: kind must be a number that lookOnlyKind gave.
std::string_view DecorTile::kindName(Kind kind) { return LOOK_ONLY[kind]; }

std::string_view DecorTile::type() const { return record_ ? std::string_view(record_->type) : kindName(kind_); }
float DecorTile::originX() const { return record_ ? record_->originX : originX_; }
float DecorTile::originY() const { return record_ ? record_->originY : originY_; }
float DecorTile::originRotation() const { return record_ ? record_->originRotation : originRotation_; }

std::shared_ptr<BaseObj> DecorTile::toRecord() const {
  // Shares ownership with the DecorList, so changes made through the result reach this entry too.
  // A tile instead gives a separate object on each call.
  if (record_) return record_->shared_from_this();
  std::shared_ptr<BaseObj> record = ObjFactory::create(kindName(kind_), originX_, originY_);
  record->originRotation = originRotation_;
  return record;
}

void DecorTile::getOrCreate() {
  if (record_) {
    record_->getOrCreate();
    return;
  }
  // Makes repeated calls harmless: a tile has at most one live object at a time.
  if (live_.get()) return;
  eng::GameObject* created = ObjFactory::createGameObj(kindName(kind_), originX_, originY_);
  live_ = created;
  // Creation can give null. The turn is added to the rotation the object already has, so 90 on top
  // of 90 gives 180.
  if (created && originRotation_ != 0.0f) {
    eng::Transform& t = created->transform();
    t.setLocalRotation(t.localRotation() + originRotation_);
  }
}

void DecorTile::destroy() {
  if (record_) {
    record_->destroy();
    return;
  }
  if (eng::GameObject* live = live_.get()) eng::destroy(live);
  // Forgets the object at once, so the next getOrCreate makes a new one.
  live_.reset();
}

void DecorList::add(std::string_view type, float x, float y, float originRotation) {
  if (std::optional<DecorTile::Kind> kind = DecorTile::lookOnlyKind(type)) return add(*kind, x, y, originRotation);
  std::shared_ptr<BaseObj> record = ObjFactory::create(type, x, y);
  record->rotation = record->originRotation = originRotation;
  // The tile keeps only a raw pointer. It stays valid when records_ grows, because only the
  // shared_ptr moves, not the record.
  tiles_.push_back(DecorTile(record.get()));
  records_.push_back(std::move(record));
}
