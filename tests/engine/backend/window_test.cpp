// The real window path: under SDL's dummy driver (software renderer on a dummy window), and
// under Xvfb when xvfb-run is installed, by running this test binary again inside it.
#include <SDL2/SDL.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/backend/Backend.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Image.h"
#include "support/EngineFixture.h"

namespace {

constexpr const char* kHelperFlag = "GT_WINDOW_HELPER";

class WindowTest : public EngineFixture {
 protected:
  // Opens a window, draws a green box on grey and reads it back.
  void drawsAFrame(const std::string& shotPath) {
    auto backend = eng::Backend::create({.headless = false, .width = 160, .height = 120, .vsync = false});
    ASSERT_TRUE(backend);
    EXPECT_FALSE(backend->headless());
    auto* camera = scene().createObject("camera")->addComponent<eng::Camera>();
    camera->orthographicSize = 60;
    camera->backgroundColor = {0.5f, 0.5f, 0.5f, 1};
    auto* box = scene().createObject("box")->addComponent<eng::SpriteRenderer>();
    box->size = {40, 40};
    box->setColor({0, 1, 0, 1});
    EXPECT_TRUE(backend->pumpEvents());
    backend->render();
    ASSERT_TRUE(backend->saveScreenshot(shotPath));
    auto image = eng::loadPngFile(shotPath);
    ASSERT_TRUE(image);
    int w = image->width(), h = image->height();  // a high-DPI window may have more pixels
    EXPECT_EQ(image->getPixel32(w / 2, h / 2), (eng::Color32{0, 255, 0, 255}));
    EXPECT_EQ(image->getPixel32(2, 2), (eng::Color32{128, 128, 128, 255}));
  }
};

TEST_F(WindowTest, OpensUnderTheDummyDriver) {
  if (std::getenv(kHelperFlag)) GTEST_SKIP();
  // Whatever the environment says: no real window opens on a desktop.
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
  drawsAFrame("/tmp/gt_window_dummy.png");
  SDL_ResetHint(SDL_HINT_VIDEODRIVER);
}

// Runs only inside the Xvfb child below.
TEST_F(WindowTest, XvfbHelper) {
  if (!std::getenv(kHelperFlag)) GTEST_SKIP() << "runs inside OpensUnderXvfb";
  drawsAFrame(std::getenv(kHelperFlag));
}

TEST_F(WindowTest, OpensUnderXvfb) {
  if (std::getenv(kHelperFlag)) GTEST_SKIP();
  if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  std::string shot = "/tmp/gt_window_xvfb_" + std::to_string(getpid()) + ".png";
  std::string log = shot + ".log";
  char self[4096] = {};
  ASSERT_GT(readlink("/proc/self/exe", self, sizeof(self) - 1), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    setenv(kHelperFlag, shot.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    // The X11 and D-Bus libraries keep a few allocations for good; a sanitizer build must
    // not count those as our leaks.
    const char* asan = std::getenv("ASAN_OPTIONS");
    setenv("ASAN_OPTIONS", (std::string(asan ? asan : "") + ":detect_leaks=0").c_str(), 1);
    int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out >= 0) {
      dup2(out, 1);
      dup2(out, 2);
    }
    execlp("xvfb-run", "xvfb-run", "-a", self, "--gtest_filter=WindowTest.XvfbHelper", static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  std::ifstream in(log);
  std::string output((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_TRUE(WIFEXITED(status)) << output;
  EXPECT_EQ(WEXITSTATUS(status), 0) << output;
  EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
  EXPECT_EQ(output.find("SKIPPED"), std::string::npos) << output;
  std::remove(log.c_str());
  std::remove(shot.c_str());
}

}  // namespace
