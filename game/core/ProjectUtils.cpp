/*
 * Gives the game one place for small engine operations, so callers need not touch transforms or
 * image constructors themselves. The transform helpers check for a null object and then write
 * straight to its transform. The square overload of createTexture passes its side on as both width
 * and height. The two searches walk a chunk's object list in order and share one closeness test.
 */
#include "game/core/ProjectUtils.h"

#include "engine/core/GameObject.h"
#include "engine/resources/Image.h"
#include "game/core/GameRandom.h"
#include "game/world/Cell.h"
#include "game/world/Chunk.h"

namespace {

// A tenth of a cell absorbs small float differences between positions meant to be the same.
constexpr float SAME_POSITION = Cell::POINTS_IN_CELL * 0.1f;

// Tests each axis by itself, so the matching area is a square; a gap of exactly a tenth of a cell
// does not match.
bool atPosition(const BaseObj& obj, float x, float y) {
  return std::fabs(obj.x - x) < SAME_POSITION && std::fabs(obj.y - y) < SAME_POSITION;
}

}  // namespace

void ProjectUtils::setXY(eng::GameObject* obj, float x, float y) {
  if (obj) obj->transform().setPosition({x, y});
}

void ProjectUtils::setAngle(eng::GameObject* obj, float angle) {
  if (obj) setAngle(obj->transform(), angle);
}

void ProjectUtils::setAngle(eng::Transform& transform, float angle) { transform.setRotation(angle); }

void ProjectUtils::setScale(eng::GameObject* obj, float reqScale) {
  if (obj) obj->transform().setLocalScale({reqScale, reqScale});
}

// Multiplies the present scale, so calls add up: doubling twice gives four times the first scale,
// while setScale gives the same result however often it runs.
void ProjectUtils::setScaleMult(eng::GameObject* obj, float scaleMult) {
  if (obj) obj->transform().setLocalScale(obj->transform().localScale() * scaleMult);
}

float ProjectUtils::nextFloat(GameRandom& rnd) { return rnd.nextFloat(); }

eng::Image ProjectUtils::createTexture(int side, std::span<const eng::Color> pixels) {
  return createTexture(side, side, pixels);
}

eng::Image ProjectUtils::createTexture(int w, int h, std::span<const eng::Color> pixels) {
  return eng::Image(w, h, pixels);
}

std::optional<eng::Image> ProjectUtils::textureFromBytes(std::span<const uint8_t> bytes) {
  return eng::decodePng(bytes);
}

// The returned shared pointer keeps the record alive even if the chunk drops it later.
std::shared_ptr<BaseObj> ProjectUtils::findUnmovableInPosition(const Chunk* chunk, float x, float y) {
  if (!chunk) return nullptr;
  for (const auto& obj : chunk->objects())
    if (!obj->isMovable && atPosition(*obj, x, y)) return obj;
  return nullptr;
}

std::shared_ptr<BaseObj> ProjectUtils::findTypeInPositionInChunk(const Chunk& objChunk, std::string_view type, float x,
                                                                 float y) {
  for (const auto& obj : objChunk.objects())
    if (obj->type == type && atPosition(*obj, x, y)) return obj;
  return nullptr;
}
