// One entry of a chunk's decor. Base, big and adjoin tiles, shadows and ground decor only
// look: they never act, are never hit, never move and are saved only as kind and place.
// A region has thousands of them, so they are kept as a kind number and a place and get
// an engine object only while their chunk is active. Any other kind that ends up in
// decor (the menu's replayed stones, whatever a save holds) keeps its full record, which
// the chunk's DecorList owns: a tile is plain data.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/core/Handle.h"

class BaseObj;

class DecorTile {
 public:
  using Kind = uint8_t;
  // The kind's number among the look-only kinds, if it is one.
  static std::optional<Kind> lookOnlyKind(std::string_view type);
  static std::string_view kindName(Kind kind);

  DecorTile(Kind kind, float x, float y, float originRotation)
      : originX_(x), originY_(y), originRotation_(originRotation), kind_(kind) {}

  std::string_view type() const;
  float originX() const;
  float originY() const;
  float originRotation() const;
  // The full record of a kind that is not look-only; null for a tile.
  BaseObj* record() const { return record_; }
  // The record itself, or for a tile a new record as the builder lays it (no rotation).
  std::shared_ptr<BaseObj> toRecord() const;

  // The engine object, made while the chunk is active (one left over from a scene that
  // has gone counts as none).
  void getOrCreate();
  void destroy();

 private:
  friend class DecorList;
  explicit DecorTile(BaseObj* record) : record_(record) {}

  BaseObj* record_ = nullptr;
  float originX_ = 0.0f;
  float originY_ = 0.0f;
  float originRotation_ = 0.0f;
  Kind kind_ = 0;
  eng::ObjRef live_;
};
