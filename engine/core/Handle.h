// Generation-checked handles to engine objects: a handle reads as empty once its
// object is destroyed, so logic never keeps a dangling pointer across frames.
#pragma once

#include <cstdint>

namespace eng {

class Object;

namespace handles {
// Main thread only. Slot 0 is never used, so a zero handle is empty.
uint32_t acquire(Object* object, uint32_t& generation);
void release(uint32_t index);
Object* resolve(uint32_t index, uint32_t generation);
}  // namespace handles

// Base of everything a handle can point to (game objects and components).
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  uint32_t handleIndex() const { return handleIndex_; }
  uint32_t handleGeneration() const { return handleGeneration_; }

 private:
  uint32_t handleIndex_ = 0;
  uint32_t handleGeneration_ = 0;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) {  // NOLINT: implicit on purpose, like a pointer
    if (object) {
      index_ = object->handleIndex();
      generation_ = object->handleGeneration();
    }
  }
  template <class U>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

  T* get() const { return static_cast<T*>(handles::resolve(index_, generation_)); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  void reset() { index_ = generation_ = 0; }
  bool operator==(const Ref& o) const { return index_ == o.index_ && generation_ == o.generation_; }
  bool operator==(const T* p) const { return get() == p; }

 private:
  uint32_t index_ = 0;
  uint32_t generation_ = 0;
};

class GameObject;
using ObjRef = Ref<GameObject>;

}  // namespace eng
