// Lists are wrapped as {"items":[...]}; the chunk list of a region and the object lists
// of a chunk are JSON text inside a string member, so each nesting adds one level of
// escaping. Keys keep the order they are written in.
#include "game/save/SaveSerializer.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/combat/BaseObj.h"
#include "game/core/TimeUtils.h"
#include "game/world/Chunk.h"
#include "game/world/ObjFactory.h"
#include "game/world/Region.h"
#include "game/world/RegionsCache.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr int kChunksPerSide = Region::CHUNKS_IN_REGION;
constexpr size_t kChunksInRegion = static_cast<size_t>(kChunksPerSide * kChunksPerSide);

// ---- Writing ----------------------------------------------------------------------

// The JSON writer prints a double as the shortest text that reads back as that double.
// Giving it the double nearest to the float's own shortest text makes 0.1f come out as
// "0.1" rather than the double noise of its exact value; should that double ever not
// convert back to the same float, the exact value is written instead.
Json number(float value) {
  std::array<char, 32> buffer{};
  const auto printed = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  double shortest = 0.0;
  std::from_chars(buffer.data(), printed.ptr, shortest);
  if (static_cast<float>(shortest) != value || std::signbit(shortest) != std::signbit(value))
    shortest = static_cast<double>(value);
  return Json(shortest);
}

bool allFinite(std::initializer_list<float> values) {
  return std::all_of(values.begin(), values.end(), [](float v) { return std::isfinite(v); });
}

std::string text(const Json& document) { return document.dump(-1, ' ', false, Json::error_handler_t::replace); }

std::string wrapped(Json items) {
  Json wrapper = Json::object();
  wrapper["items"] = std::move(items);
  return text(wrapper);
}

bool savable(const BaseObj& o, std::initializer_list<float> values) {
  if (allFinite(values)) return true;
  eng::Log::warning("Not saving a record with a non-finite value: " + o.type);
  return false;
}

std::string objectsText(const Chunk& chunk) {
  Json items = Json::array();
  for (const auto& o : chunk.objects) {
    if (o->isPlayer) continue;
    if (!savable(*o, {o->originX, o->originY, o->x, o->y, o->rotation, o->originRotation, o->hp, o->shield,
                      o->lifeTimeRemains}))
      continue;
    Json save = Json::object();
    save["t"] = o->type;
    save["ox"] = number(o->originX);
    save["oy"] = number(o->originY);
    save["x"] = number(o->x);
    save["y"] = number(o->y);
    save["r"] = number(o->rotation);
    save["or"] = number(o->originRotation);
    save["rod"] = o->removeOnDeath;
    save["h"] = number(o->hp);
    save["s"] = number(o->shield);
    save["d"] = o->isDeath;
    save["lt"] = number(o->lifeTimeRemains);
    items.push_back(std::move(save));
  }
  return wrapped(std::move(items));
}

std::string decorText(const Chunk& chunk) {
  Json items = Json::array();
  for (const auto& o : chunk.decor) {
    if (!savable(*o, {o->originX, o->originY, o->originRotation})) continue;
    Json save = Json::object();
    save["t"] = o->type;
    save["ox"] = number(o->originX);
    save["oy"] = number(o->originY);
    save["or"] = number(o->originRotation);
    items.push_back(std::move(save));
  }
  return wrapped(std::move(items));
}

Json chunkSave(const Chunk& chunk) {
  Json save = Json::object();
  save["irx"] = chunk.inRegionIndexX;
  save["iry"] = chunk.inRegionIndexY;
  save["b"] = chunk.isBigGround;
  save["o"] = objectsText(chunk);
  save["d"] = decorText(chunk);
  return save;
}

Json regionSave(const Region& region) {
  Json chunks = Json::array();
  for (const auto& column : region.chunks)
    for (const Chunk& chunk : column) chunks.push_back(chunkSave(chunk));
  Json save = Json::object();
  save["globalIndexX"] = region.globalIndexX;
  save["globalIndexY"] = region.globalIndexY;
  save["chunks"] = wrapped(std::move(chunks));
  return save;
}

// ---- Reading ----------------------------------------------------------------------

// Thrown by the readers below and caught in fromJson: the file is not one we wrote.
struct Unreadable {
  std::string why;
};

Json parse(std::string_view json, const char* what) {
  Json document = Json::parse(json.begin(), json.end(), nullptr, false);
  if (document.is_discarded()) throw Unreadable{std::string(what) + " is not valid JSON"};
  return document;
}

const Json& member(const Json& object, const char* key) {
  if (!object.is_object()) throw Unreadable{std::string("an object holding \"") + key + "\" is not a JSON object"};
  auto it = object.find(key);
  if (it == object.end()) throw Unreadable{std::string("\"") + key + "\" is missing"};
  return *it;
}

Unreadable wrongType(const char* key, const char* expected) {
  return Unreadable{std::string("\"") + key + "\" is not " + expected};
}

int readInt(const Json& object, const char* key, int lowest, int highest) {
  const Json& value = member(object, key);
  if (!value.is_number_integer()) throw wrongType(key, "an integer");
  const bool inRange = value.is_number_unsigned()
                           ? value.get<uint64_t>() <= static_cast<uint64_t>(highest)
                           : value.get<int64_t>() >= lowest && value.get<int64_t>() <= highest;
  if (!inRange)
    throw Unreadable{std::string("\"") + key + "\" is outside " + std::to_string(lowest) + ".." +
                     std::to_string(highest)};
  return static_cast<int>(value.get<int64_t>());
}

float readFloat(const Json& object, const char* key) {
  const Json& value = member(object, key);
  if (!value.is_number()) throw wrongType(key, "a number");
  const auto result = static_cast<float>(value.get<double>());
  if (!std::isfinite(result)) throw Unreadable{std::string("\"") + key + "\" is beyond the range of a float"};
  return result;
}

bool readBool(const Json& object, const char* key) {
  const Json& value = member(object, key);
  if (!value.is_boolean()) throw wrongType(key, "a boolean");
  return value.get<bool>();
}

const std::string& readString(const Json& object, const char* key) {
  const Json& value = member(object, key);
  if (!value.is_string()) throw wrongType(key, "a string");
  return value.get_ref<const std::string&>();
}

// The list inside the text of a wrapper object.
Json readItems(const Json& object, const char* key) {
  Json wrapper = parse(readString(object, key), key);
  if (!wrapper.is_object() || !wrapper.contains("items") || !wrapper["items"].is_array())
    throw Unreadable{std::string("\"") + key + "\" does not hold a list of items"};
  return std::move(wrapper["items"]);
}

// As a newly created record of its kind, with the saved state on top. HP and shield are
// capped because the catalogue's maxima may have dropped since the save.
std::shared_ptr<BaseObj> readObject(const Json& save, int64_t now) {
  const std::string& type = readString(save, "t");
  const float originX = readFloat(save, "ox");
  const float originY = readFloat(save, "oy");
  std::shared_ptr<BaseObj> obj = ObjFactory::create(type, originX, originY);
  obj->x = readFloat(save, "x");
  obj->y = readFloat(save, "y");
  obj->rotation = readFloat(save, "r");
  obj->originRotation = readFloat(save, "or");
  obj->removeOnDeath = readBool(save, "rod");
  obj->hp = std::min(readFloat(save, "h"), obj->hpMax);
  obj->shield = std::min(readFloat(save, "s"), obj->shieldMax);
  obj->isDeath = readBool(save, "d");
  obj->lifeTimeRemains = readFloat(save, "lt");
  if (obj->isDeath) obj->lastDeathTime = now;
  obj->justUpdateChunkIndex();
  return obj;
}

// Decoration never changes chunks, so its chunk indices stay unset.
std::shared_ptr<BaseObj> readDecor(const Json& save) {
  const std::string& type = readString(save, "t");
  const float originX = readFloat(save, "ox");
  const float originY = readFloat(save, "oy");
  std::shared_ptr<BaseObj> obj = ObjFactory::create(type, originX, originY);
  obj->rotation = obj->originRotation = readFloat(save, "or");
  return obj;
}

std::shared_ptr<Region> readRegion(const Json& save, int64_t now) {
  const int globalX = readInt(save, "globalIndexX", 0, RegionsCache::MAX_INDEX - 1);
  const int globalY = readInt(save, "globalIndexY", 0, RegionsCache::MAX_INDEX - 1);
  auto region = std::make_shared<Region>(globalX, globalY);
  const Json chunks = readItems(save, "chunks");
  if (chunks.size() != kChunksInRegion)
    throw Unreadable{"region " + std::to_string(globalX) + ", " + std::to_string(globalY) + " has " +
                     std::to_string(chunks.size()) + " chunks"};
  std::array<bool, kChunksInRegion> seen{};
  for (const Json& chunkSave : chunks) {
    Chunk chunk;
    chunk.inRegionIndexX = readInt(chunkSave, "irx", 0, kChunksPerSide - 1);
    chunk.inRegionIndexY = readInt(chunkSave, "iry", 0, kChunksPerSide - 1);
    bool& taken = seen[static_cast<size_t>(chunk.inRegionIndexX * kChunksPerSide + chunk.inRegionIndexY)];
    if (taken)
      throw Unreadable{"chunk " + std::to_string(chunk.inRegionIndexX) + ", " + std::to_string(chunk.inRegionIndexY) +
                       " is listed twice"};
    taken = true;
    chunk.isBigGround = readBool(chunkSave, "b");
    for (const Json& o : readItems(chunkSave, "o")) chunk.objects.push_back(readObject(o, now));
    for (const Json& o : readItems(chunkSave, "d")) chunk.decor.push_back(readDecor(o));
    region->getChunkForLocalIndex(chunk.inRegionIndexX, chunk.inRegionIndexY) = std::move(chunk);
  }
  return region;
}

}  // namespace

std::string SaveSerializer::toJson(const std::vector<std::shared_ptr<Region>>& regions) {
  Json list = Json::array();
  for (const auto& region : regions) list.push_back(regionSave(*region));
  Json document = Json::object();
  document["regions"] = std::move(list);
  std::string out = text(document);
  eng::Log::info("toJson regions: " + std::to_string(regions.size()) + ", json: " + std::to_string(out.size()));
  return out;
}

std::optional<std::vector<std::shared_ptr<Region>>> SaveSerializer::fromJson(std::string_view json) {
  const int64_t now = TimeUtils::getMillis();
  try {
    const Json document = parse(json, "the file");
    const Json& list = member(document, "regions");
    if (!list.is_array()) throw wrongType("regions", "a list");
    eng::Log::info("fromJson regions: " + std::to_string(list.size()) + ", json: " + std::to_string(json.size()));
    std::vector<std::shared_ptr<Region>> regions;
    regions.reserve(list.size());
    for (const Json& save : list) regions.push_back(readRegion(save, now));
    return regions;
  } catch (const Unreadable& e) {
    eng::Log::error("World save is unreadable: " + e.why);
    return std::nullopt;
  }
}
