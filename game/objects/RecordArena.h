// Memory for the records of one region build. A build makes a thousand records at once
// and its region usually drops them all at once, which one allocation per record makes
// slow both ways; while an arena is open on a thread, the records made there
// (ObjFactory::create) are cut from a few large blocks instead. A block is freed when the
// last record cut from it is gone, on whichever thread that happens.
#pragma once

#include <memory>
#include <string_view>

class BaseObj;

class RecordArena {
 public:
  // Opens the arena on this thread until it is destroyed.
  RecordArena();
  ~RecordArena();
  RecordArena(const RecordArena&) = delete;
  RecordArena& operator=(const RecordArena&) = delete;

  // The arena open on this thread, or nullptr.
  static RecordArena* current();

  std::shared_ptr<BaseObj> make(std::string_view type, float x, float y);

  struct Block;

 private:
  Block* block_ = nullptr;
  RecordArena* outer_;
};
