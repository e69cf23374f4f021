// The writer that takes saves off the main thread: content made on its own thread, the
// newest queued content of a file wins, every write atomic, drain waits for all of it.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "engine/platform/BackgroundWriter.h"
#include "engine/platform/Files.h"
#include "support/TempDir.h"

namespace {

using eng::BackgroundWriter;
namespace Files = eng::Files;

TEST(BackgroundWriterTest, ContentIsMadeAndWrittenOffTheCallingThread) {
  TempDir dir;
  std::thread::id madeOn;
  {
    BackgroundWriter writer;
    writer.write(dir.file("a.json"), [&] {
      madeOn = std::this_thread::get_id();
      return std::string("{\"a\":1}");
    });
    writer.drain();
    EXPECT_EQ(Files::readFile(dir.file("a.json")), "{\"a\":1}");
  }
  EXPECT_NE(madeOn, std::this_thread::get_id());
}

// While one write is under way, the main thread keeps queueing newer saves of the same
// file: the ones not yet begun are dropped, the file ends with the newest, and it is
// whole at every moment a reader looks.
TEST(BackgroundWriterTest, ANewerSaveSupersedesOneNotYetWritten) {
  TempDir dir;
  const std::string path = dir.file("world.json");
  constexpr int kSaves = 200;
  const std::string big(64 * 1024, 'x');
  std::atomic<bool> reading{true};
  std::atomic<int> torn{0};
  std::thread reader([&] {
    while (reading.load()) {
      auto text = Files::readFile(path);
      if (text && (text->size() != big.size() + 8 || text->compare(8, std::string::npos, big) != 0)) ++torn;
    }
  });
  BackgroundWriter writer;
  for (int i = 0; i < kSaves; ++i) {
    std::string head = std::to_string(i);
    head.insert(0, 8 - head.size(), '0');
    writer.write(path, [text = head + big] { return text; });
  }
  writer.write(dir.file("other.json"), [] { return std::string("other"); });
  writer.drain();
  reading = false;
  reader.join();

  EXPECT_EQ(torn.load(), 0);
  EXPECT_EQ(Files::readFile(path)->substr(0, 8), "00000199");
  EXPECT_EQ(Files::readFile(dir.file("other.json")), "other");
  EXPECT_GT(writer.supersededCount(), 0);
  EXPECT_EQ(writer.failedCount(), 0);
  for (const std::string& name : Files::listDir(dir.path().string()))
    EXPECT_TRUE(name == "world.json" || name == "other.json") << name;
}

TEST(BackgroundWriterTest, AFailedWriteIsCountedAndTheNextOneStillRuns) {
  TempDir dir;
  BackgroundWriter writer;
  writer.write(dir.file("missing-folder/a.json"), [] { return std::string("lost"); });
  writer.write(dir.file("b.json"), [] { return std::string("kept"); });
  writer.drain();
  EXPECT_EQ(writer.failedCount(), 1);
  EXPECT_EQ(Files::readFile(dir.file("b.json")), "kept");
}

TEST(BackgroundWriterTest, ShuttingTheSharedWriterDownWritesWhatIsQueued) {
  TempDir dir;
  for (int i = 0; i < 5; ++i)
    BackgroundWriter::shared().write(dir.file("q" + std::to_string(i)), [i] { return std::to_string(i); });
  BackgroundWriter::shutdownShared();
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Files::readFile(dir.file("q" + std::to_string(i))), std::to_string(i));
}

}  // namespace
