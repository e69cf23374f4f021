// SDL events as the window delivers them, turned into Input and engine state.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/backend/sdl/SdlEvents.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"

namespace {

using eng::Input;
using eng::SdlEventTranslator;
using eng::TouchPhase;
using eng::Vec2;

// Feeds hand-built SDL events to one translator and reads back what they did. The helpers fill a
// zeroed event with the fields a test cares about and pass it to events_. Touches and keys then
// show up in Input, pausing in Engine, and requests such as quitting come back as the Result.
// Touches are read after Input::beginFrame, so a test alternates events and frames, while axes are
// read after applyAxes.
class SdlEventsTest : public ::testing::Test {
 protected:
  // Input and Engine keep static state that outlives a test, so both are cleared first. The
  // expected positions below are worked out from the 200 x 100 screen.
  void SetUp() override {
    Input::reset();
    eng::Engine::reset();
    events_.setScreen(200, 100);
  }

  SdlEventTranslator::Result mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    // SDL_Event is a union whose motion and button members lay out x and y differently, so the
    // member filled has to match the type.
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
      e.motion.which = which;
    } else {
      e.button.x = x;
      e.button.y = y;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.which = which;
    }
    return events_.handle(e);
  }
  void finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    events_.handle(e);
  }
  SdlEventTranslator::Result key(SDL_Scancode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    return events_.handle(e);
  }
  SdlEventTranslator::Result window(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return events_.handle(e);
  }
  // Gives null when no touch carries the number, so check before reading through the pointer.
  const eng::Touch* touch(int finger) {
    for (const eng::Touch& t : Input::touches())
      if (t.fingerId == finger) return &t;
    return nullptr;
  }

  SdlEventTranslator events_;
};

TEST_F(SdlEventsTest, MouseIsFingerZeroWithTheOriginAtTheBottom) {
  mouse(SDL_MOUSEBUTTONDOWN, 10, 0);  // SDL's top row
  Input::beginFrame();
  ASSERT_TRUE(touch(0));
  EXPECT_EQ(touch(0)->phase, TouchPhase::Began);
  // The row is flipped within the 100 rows: 100 - 1 - 0 = 99, and row 90 below becomes 9.
  EXPECT_EQ(touch(0)->position, (Vec2{10, 99}));
  EXPECT_TRUE(Input::getMouseButton(0));
  mouse(SDL_MOUSEMOTION, 30, 90);
  Input::beginFrame();
  EXPECT_EQ(touch(0)->phase, TouchPhase::Moved);
  EXPECT_EQ(Input::mousePosition(), (Vec2{30, 9}));
  mouse(SDL_MOUSEBUTTONUP, 30, 90);
  Input::beginFrame();
  EXPECT_EQ(touch(0)->phase, TouchPhase::Ended);
  // The ended touch is reported for one frame; this next one, with no new event, drops it.
  Input::beginFrame();
  EXPECT_EQ(Input::touchCount(), 0);
  // SDL's mouse copy of a touch does not make a second finger 0.
  mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID);
  Input::beginFrame();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(SdlEventsTest, TouchesKeepSmallFingerIdsFromOne) {
  finger(SDL_FINGERDOWN, 9001, 0.5f, 0.0f);
  finger(SDL_FINGERDOWN, 42, 0.25f, 1.0f);
  Input::beginFrame();
  ASSERT_TRUE(touch(1) && touch(2));
  // SDL gives finger positions as fractions of the window: 0.5 * 200 = 100 across. A y of 1.0 is
  // row 100, one past the last, and still has to read as the bottom row, 0.
  EXPECT_EQ(touch(1)->position, (Vec2{100, 99}));
  EXPECT_EQ(touch(2)->position, (Vec2{50, 0}));
  finger(SDL_FINGERUP, 9001, 0.5f, 0.0f);
  Input::beginFrame();
  finger(SDL_FINGERDOWN, 77, 0.1f, 0.5f);  // the freed number is taken again
  finger(SDL_FINGERMOTION, 42, 0.3f, 1.0f);
  Input::beginFrame();
  ASSERT_TRUE(touch(1));
  EXPECT_EQ(touch(1)->phase, TouchPhase::Began);
  EXPECT_EQ(touch(2)->phase, TouchPhase::Moved);
}

TEST_F(SdlEventsTest, ArrowsAndWasdGiveRawAxes) {
  struct Case {
    std::vector<SDL_Scancode> held;
    float horizontal, vertical;
  };
  const Case cases[] = {
      {{}, 0, 0},
      {{SDL_SCANCODE_LEFT}, -1, 0},
      {{SDL_SCANCODE_D}, 1, 0},
      {{SDL_SCANCODE_W, SDL_SCANCODE_RIGHT}, 1, 1},
      {{SDL_SCANCODE_S}, 0, -1},
      {{SDL_SCANCODE_A, SDL_SCANCODE_RIGHT}, 0, 0},
  };
  for (const Case& c : cases) {
    for (SDL_Scancode k : c.held) key(k, true);
    events_.applyAxes();
    EXPECT_EQ(Input::getAxisRaw("Horizontal"), c.horizontal);
    EXPECT_EQ(Input::getAxisRaw("Vertical"), c.vertical);
    // Releasing the keys keeps one case from leaking into the next.
    for (SDL_Scancode k : c.held) key(k, false);
  }
  key(SDL_SCANCODE_ESCAPE, true);
  Input::beginFrame();
  EXPECT_TRUE(Input::getKeyDown(eng::Key::Escape));
  EXPECT_EQ(key(SDL_SCANCODE_F11, true), SdlEventTranslator::Result::ToggleFullscreen);
}

TEST_F(SdlEventsTest, FocusAndMinimisingPauseAndCloseQuits) {
  mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
  key(SDL_SCANCODE_LEFT, true);
  Input::beginFrame();
  window(SDL_WINDOWEVENT_FOCUS_LOST);
  EXPECT_TRUE(eng::Engine::applicationPaused());
  Input::beginFrame();
  EXPECT_EQ(touch(0)->phase, TouchPhase::Canceled);  // nothing stays held behind another window
  events_.applyAxes();
  // LEFT never got a key-up event, so the lost focus itself must have released it.
  EXPECT_EQ(Input::getAxisRaw("Horizontal"), 0);
  window(SDL_WINDOWEVENT_MINIMIZED);
  window(SDL_WINDOWEVENT_FOCUS_GAINED);
  // Regaining focus is not enough while the window is minimised; the pause lifts once it is
  // restored as well.
  EXPECT_TRUE(eng::Engine::applicationPaused());
  window(SDL_WINDOWEVENT_RESTORED);
  EXPECT_FALSE(eng::Engine::applicationPaused());
  EXPECT_EQ(window(SDL_WINDOWEVENT_CLOSE), SdlEventTranslator::Result::Quit);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_EQ(events_.handle(quit), SdlEventTranslator::Result::Quit);
}

}  // namespace
