// Lists are wrapped as {"items":[...]}; the chunk list of a region and the object lists
// of a chunk are JSON text inside a string member, so each nesting adds one level of
// escaping. The text is put together here, keys in the file's order, rather than by the
// JSON library, so that floats come out in their shortest form ("0.1", not the noise of
// 0.1f's exact double value); the library escapes strings and does all the reading.
#include "game/save/SaveSerializer.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/core/TimeUtils.h"
#include "game/objects/BaseObj.h"
#include "game/world/Chunk.h"
#include "game/world/ObjFactory.h"
#include "game/world/Region.h"
#include "game/world/RegionsCache.h"

namespace {

using Json = nlohmann::json;

constexpr int kChunksPerSide = Region::CHUNKS_IN_REGION;
// 25 * 25 = 625, the exact number of chunks readRegion demands for a region.
constexpr size_t kChunksInRegion = static_cast<size_t>(kChunksPerSide * kChunksPerSide);

// ---- Writing ----------------------------------------------------------------------

// The shortest text that reads back as the same float. Readers go through a double, and
// for a few floats (7.038531e-26 is one) the double of that text rounds to a neighbour:
// those are written with the float's exact value instead.
void appendFloat(std::string& out, float value) {
  // 32 characters are enough for the shortest form of any double (at most 24), so the error code
  // of to_chars is not looked at. The value must be finite, since "inf" and "nan" are not JSON;
  // savable sees to that for the records.
  std::array<char, 32> buffer{};
  char* const begin = buffer.data();
  char* end = std::to_chars(begin, begin + buffer.size(), value).ptr;
  double read = 0.0;
  // Repeats what the reader will do, text to double to float, so the comparison below shows
  // whether the value would survive loading.
  std::from_chars(begin, end, read);
  if (static_cast<float>(read) != value)
    end = std::to_chars(begin, begin + buffer.size(), static_cast<double>(value)).ptr;
  out.append(begin, end);
  // Digits alone would read back as an integer, and "-0" as plus zero.
  if (std::none_of(begin, end, [](char c) { return c == '.' || c == 'e'; })) out += ".0";
}

// One JSON object, its members in call order, without whitespace.
class ObjectText {
 public:
  // Values are escaped by the library, so text that is itself JSON can be passed in and becomes a
  // plain string member.
  ObjectText& addString(const char* key, std::string_view value) {
    start(key);
    // A byte that is not UTF-8 becomes U+FFFD rather than spoiling the file.
    text_ += Json(value).dump(-1, ' ', false, Json::error_handler_t::replace);
    return *this;
  }
  ObjectText& addInt(const char* key, int value) {
    start(key);
    text_ += std::to_string(value);
    return *this;
  }
  ObjectText& addBool(const char* key, bool value) {
    start(key);
    text_ += value ? "true" : "false";
    return *this;
  }
  ObjectText& addFloat(const char* key, float value) {
    start(key);
    appendFloat(text_, value);
    return *this;
  }
  // Moves the text out, so an object can be finished only once and takes no members afterwards.
  std::string done() {
    text_ += '}';
    return std::move(text_);
  }

 private:
  // The key is written as it is, without escaping, so it must be a plain literal free of quotes
  // and backslashes.
  void start(const char* key) {
    // The text starts as a single "{", so a length above 1 means a member is already there and
    // needs a comma after it.
    if (text_.size() > 1) text_ += ',';
    text_ += '"';
    text_ += key;
    text_ += "\":";
  }

  std::string text_ = "{";
};

// The wrapper {"items":[...]} around the texts of a list's entries.
class ItemsText {
 public:
  // The entry goes in unescaped and must already be a complete JSON value.
  void add(const std::string& entry) {
    if (!empty_) text_ += ',';
    empty_ = false;
    text_ += entry;
  }
  // Without entries this gives {"items":[]}, which readItems accepts as an empty list.
  std::string done() {
    text_ += "]}";
    return std::move(text_);
  }

 private:
  std::string text_ = "{\"items\":[";
  bool empty_ = true;
};

// True when every value is finite. Otherwise the caller drops the whole record, because a single
// NaN would make the text invalid JSON and fromJson would then refuse the entire world.
bool savable(std::string_view type, std::initializer_list<float> values) {
  if (std::all_of(values.begin(), values.end(), [](float v) { return std::isfinite(v); })) return true;
  eng::Log::warning("Not saving a record with a non-finite value: " + std::string(type));
  return false;
}

WorldSnapshot::Chunk chunkSnapshot(const Chunk& chunk) {
  WorldSnapshot::Chunk out{chunk.inRegionIndexX, chunk.inRegionIndexY, chunk.isBigGround, {}, {}};
  out.objects.reserve(chunk.objects().size());
  for (const auto& o : chunk.objects()) {
    // The player has a record of its own, written by Player::save.
    if (o->isPlayer) continue;
    if (!savable(o->type, {o->originX, o->originY, o->x, o->y, o->rotation, o->originRotation, o->hp, o->shield,
                           o->lifeTimeRemains}))
      continue;
    // The values are matched to the fields by position. Most are floats, so two swapped by mistake
    // would still compile and would only show as wrong data after loading.
    out.objects.push_back({o->type, o->originX, o->originY, o->x, o->y, o->rotation, o->originRotation,
                           o->removeOnDeath, o->hp, o->shield, o->isDeath, o->lifeTimeRemains});
  }
  out.decor.reserve(chunk.decor.size());
  for (const DecorTile& o : chunk.decor) {
    if (!savable(o.type(), {o.originX(), o.originY(), o.originRotation()})) continue;
    out.decor.push_back({std::string(o.type()), o.originX(), o.originY(), o.originRotation()});
  }
  return out;
}

// The keys must stay the same as those in readObject, which requires each of them: one renamed on
// this side only would make every saved world with objects unreadable.
std::string objectsText(const WorldSnapshot::Chunk& chunk) {
  ItemsText items;
  for (const WorldSnapshot::Obj& o : chunk.objects)
    items.add(ObjectText()
                  .addString("t", o.t)
                  .addFloat("ox", o.ox)
                  .addFloat("oy", o.oy)
                  .addFloat("x", o.x)
                  .addFloat("y", o.y)
                  .addFloat("r", o.r)
                  .addFloat("or", o.orr)
                  .addBool("rod", o.rod)
                  .addFloat("h", o.h)
                  .addFloat("s", o.s)
                  .addBool("d", o.d)
                  .addFloat("lt", o.lt)
                  .done());
  return items.done();
}

// Decoration is written with its type, origin and origin rotation only, the four values readDecor
// asks for.
std::string decorText(const WorldSnapshot::Chunk& chunk) {
  ItemsText items;
  for (const WorldSnapshot::Decor& o : chunk.decor)
    items.add(ObjectText().addString("t", o.t).addFloat("ox", o.ox).addFloat("oy", o.oy).addFloat("or", o.orr).done());
  return items.done();
}

// Built from the inside out: the object and decor texts become strings in the chunk, and the chunk
// list becomes a string in the region. A quote in an object list is thus escaped once in the chunk
// and again in the region.
std::string regionText(const WorldSnapshot::Region& region) {
  ItemsText chunks;
  for (const WorldSnapshot::Chunk& chunk : region.chunks)
    chunks.add(ObjectText()
                   .addInt("irx", chunk.irx)
                   .addInt("iry", chunk.iry)
                   .addBool("b", chunk.b)
                   .addString("o", objectsText(chunk))
                   .addString("d", decorText(chunk))
                   .done());
  return ObjectText()
      .addInt("globalIndexX", region.globalIndexX)
      .addInt("globalIndexY", region.globalIndexY)
      .addString("chunks", chunks.done())
      .done();
}

// ---- Reading ----------------------------------------------------------------------

// Thrown by the readers below and caught in fromJson: the file is not one we wrote.
struct Unreadable {
  std::string why;
};

// The library is told not to throw but to return a discarded value, which is turned into
// Unreadable here, the one type fromJson catches.
Json parse(std::string_view json, const char* what) {
  Json document = Json::parse(json.begin(), json.end(), nullptr, false);
  if (document.is_discarded()) throw Unreadable{std::string(what) + " is not valid JSON"};
  return document;
}

// Returns a reference into `object`, so that value must live as long as the result is used.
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
  // Refuses 5.0 as well as "5": only a number written without fraction or exponent counts as an
  // integer.
  if (!value.is_number_integer()) throw wrongType(key, "an integer");
  // Unsigned values are compared as unsigned, since one above the int64_t range would turn
  // negative when converted and could slip under `highest`. `lowest` is not tested in that branch,
  // which is enough while it is 0, as in all calls here.
  const bool inRange = value.is_number_unsigned() ? value.get<uint64_t>() <= static_cast<uint64_t>(highest)
                                                  : value.get<int64_t>() >= lowest && value.get<int64_t>() <= highest;
  if (!inRange)
    throw Unreadable{std::string("\"") + key + "\" is outside " + std::to_string(lowest) + ".." +
                     std::to_string(highest)};
  return static_cast<int>(value.get<int64_t>());
}

float readFloat(const Json& object, const char* key) {
  const Json& value = member(object, key);
  if (!value.is_number()) throw wrongType(key, "a number");
  // A number can be a valid double and still not fit: 1e39 is beyond a float's largest value,
  // about 3.4e38, becomes infinity and is refused below.
  const auto result = static_cast<float>(value.get<double>());
  if (!std::isfinite(result)) throw Unreadable{std::string("\"") + key + "\" is beyond the range of a float"};
  return result;
}

bool readBool(const Json& object, const char* key) {
  const Json& value = member(object, key);
  if (!value.is_boolean()) throw wrongType(key, "a boolean");
  return value.get<bool>();
}

// Gives a reference to the string inside `object`, not a copy; it is valid only while that value
// lives.
const std::string& readString(const Json& object, const char* key) {
  const Json& value = member(object, key);
  if (!value.is_string()) throw wrongType(key, "a string");
  return value.get_ref<const std::string&>();
}

// The list inside the text of a wrapper object.
Json readItems(const Json& object, const char* key) {
  // The member is a string whose text is parsed a second time. A list placed there directly,
  // without being wrapped as text, is refused.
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
  // Comes first because it supplies the values the file does not hold, among them the hpMax and
  // shieldMax used below; the reads then replace the rest.
  std::shared_ptr<BaseObj> obj = ObjFactory::create(type, originX, originY);
  obj->x = readFloat(save, "x");
  obj->y = readFloat(save, "y");
  obj->rotation = readFloat(save, "r");
  obj->originRotation = readFloat(save, "or");
  obj->removeOnDeath = readBool(save, "rod");
  // A saved 120 with a maximum of 100 gives 100; a saved 40 stays 40.
  obj->hp = std::min(readFloat(save, "h"), obj->hpMax);
  obj->shield = std::min(readFloat(save, "s"), obj->shieldMax);
  obj->isDeath = readBool(save, "d");
  obj->lifeTimeRemains = readFloat(save, "lt");
  // The time of death is not in the file, so for an object saved as dead it counts from the moment
  // of loading.
  if (obj->isDeath) obj->lastDeathTime = now;
  // Called after x and y have taken their saved values, which may differ from the origin the
  // object was created at.
  obj->justUpdateChunkIndex();
  return obj;
}

// Decoration never changes chunks, so a full record's chunk indices stay unset.
void readDecor(const Json& save, DecorList& into) {
  const std::string& type = readString(save, "t");
  const float originX = readFloat(save, "ox");
  const float originY = readFloat(save, "oy");
  into.add(type, originX, originY, readFloat(save, "or"));
}

std::shared_ptr<Region> readRegion(const Json& save, int64_t now) {
  const int globalX = readInt(save, "globalIndexX", 0, RegionsCache::MAX_INDEX - 1);
  const int globalY = readInt(save, "globalIndexY", 0, RegionsCache::MAX_INDEX - 1);
  auto region = std::make_shared<Region>(globalX, globalY);
  const Json chunks = readItems(save, "chunks");
  // With exactly this many entries, each index in range and none repeated, every chunk of the
  // region must be present, so no separate search for gaps is needed.
  if (chunks.size() != kChunksInRegion)
    throw Unreadable{"region " + std::to_string(globalX) + ", " + std::to_string(globalY) + " has " +
                     std::to_string(chunks.size()) + " chunks"};
  std::array<bool, kChunksInRegion> seen{};
  for (const Json& chunkSave : chunks) {
    Chunk chunk;
    chunk.inRegionIndexX = readInt(chunkSave, "irx", 0, kChunksPerSide - 1);
    chunk.inRegionIndexY = readInt(chunkSave, "iry", 0, kChunksPerSide - 1);
    // Each pair of indices has its own place: 2, 3 gives 2 * 25 + 3 = 53. It is a reference, so
    // setting it below marks the chunk as seen.
    bool& taken = seen[static_cast<size_t>(chunk.inRegionIndexX * kChunksPerSide + chunk.inRegionIndexY)];
    if (taken)
      throw Unreadable{"chunk " + std::to_string(chunk.inRegionIndexX) + ", " + std::to_string(chunk.inRegionIndexY) +
                       " is listed twice"};
    taken = true;
    chunk.isBigGround = readBool(chunkSave, "b");
    for (const Json& o : readItems(chunkSave, "o")) chunk.objects().push_back(readObject(o, now));
    for (const Json& o : readItems(chunkSave, "d")) readDecor(o, chunk.decor);
    // std::move is only a cast here; the chunk is emptied by the assignment itself, after both of
    // its indices have been used to find the place.
    region->getChunkForLocalIndex(chunk.inRegionIndexX, chunk.inRegionIndexY) = std::move(chunk);
  }
  return region;
}

}  // namespace

// Touches the live regions and so belongs on the thread that owns them. Chunks are listed column
// by column, but readRegion places them by their stored indices, so their order carries no
// meaning.
WorldSnapshot SaveSerializer::snapshot(const std::vector<std::shared_ptr<Region>>& regions) {
  WorldSnapshot out;
  out.regions.reserve(regions.size());
  for (const auto& region : regions) {
    WorldSnapshot::Region& r = out.regions.emplace_back();
    r.globalIndexX = region->globalIndexX;
    r.globalIndexY = region->globalIndexY;
    r.chunks.reserve(kChunksInRegion);
    for (const auto& column : region->chunks)
      for (const Chunk& chunk : column) r.chunks.push_back(chunkSnapshot(chunk));
  }
  return out;
}

// Works from the snapshot alone. The outer list of regions is a plain array, without the items
// wrapper or the extra escaping used further in, and fromJson expects it that way.
std::string SaveSerializer::snapshotToJson(const WorldSnapshot& world) {
  std::string out = "{\"regions\":[";
  for (size_t i = 0; i < world.regions.size(); ++i) {
    if (i > 0) out += ',';
    out += regionText(world.regions[i]);
  }
  out += "]}";
  eng::Log::info("toJson regions: " + std::to_string(world.regions.size()) + ", json: " + std::to_string(out.size()));
  return out;
}

std::string SaveSerializer::toJson(const std::vector<std::shared_ptr<Region>>& regions) {
  return snapshotToJson(snapshot(regions));
}

// All or nothing: the first bad value anywhere ends the reading, and the regions already restored
// are discarded, so the caller never gets part of a world.
std::optional<std::vector<std::shared_ptr<Region>>> SaveSerializer::fromJson(std::string_view json) {
  // Taken once, so all objects restored as dead share the same time of death.
  const int64_t now = TimeUtils::getMillis();
  // Only Unreadable is turned into an empty result; any other exception, such as std::bad_alloc,
  // goes on to the caller.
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
