/*
 * Tests input scripts, which are text with one input event per line, ordered by frame number, from
 * parsing through playback to recording. Good text goes through parseOk, and bad lines through a
 * table of exact error messages. For playback, a player is asked before each frame to apply its
 * events, and a Watcher component in the scene notes the touches, axes and pauses it sees. The
 * last test joins both ends: it records live input to a file, replays that file and expects the
 * same notes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/InputScript.h"
#include "engine/platform/InputScriptPlayer.h"
#include "engine/platform/InputScriptRecorder.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace {

using eng::InputScript;
using eng::ScriptEvent;
using eng::TouchPhase;
using Kind = ScriptEvent::Kind;

// On a parse error this records a failure with the message but returns an empty script, so the
// caller goes on without reading an empty optional.
InputScript parseOk(std::string_view text) {
  std::string error;
  auto script = InputScript::parse(text, "input.txt", error);
  EXPECT_TRUE(script) << error;
  return script ? *script : InputScript{};
}

// The text mixes leading spaces, a tab, a Windows line ending and a trailing comment, none of
// which may change the events.
TEST(InputScriptParse, ReadsEveryEventKindAroundCommentsAndBlankLines) {
  auto script = parseOk(
      "# a drive to the first door\n"
      "\n"
      "1 axis Horizontal -0.5   # steer left\n"
      "  2 touch 3 began 10.5 20\r\n"
      "3\ttouch 3 moved 12 22\n"
      "4 touch 3 ended 12 22\n"
      "5 click Button Show Fps\n"
      "7 pause\n"
      "8 resume\n"
      "9 quit\n");
  const auto& e = script.events();
  ASSERT_EQ(e.size(), 8u);
  EXPECT_EQ(e[0].kind, Kind::Axis);
  EXPECT_EQ(e[0].name, "Horizontal");
  EXPECT_FLOAT_EQ(e[0].value, -0.5f);
  EXPECT_EQ(e[0].line, 3);
  EXPECT_EQ(e[1].kind, Kind::Touch);
  EXPECT_EQ(e[1].frame, 2);
  EXPECT_EQ(e[1].fingerId, 3);
  EXPECT_EQ(e[1].phase, TouchPhase::Began);
  EXPECT_EQ(e[1].position, (eng::Vec2{10.5f, 20}));
  EXPECT_EQ(e[2].phase, TouchPhase::Moved);
  EXPECT_EQ(e[3].phase, TouchPhase::Ended);
  EXPECT_EQ(e[4].kind, Kind::Click);
  EXPECT_EQ(e[4].name, "Button Show Fps");  // names keep their inner spaces
  EXPECT_EQ(e[5].kind, Kind::Pause);
  EXPECT_EQ(e[6].kind, Kind::Resume);
  EXPECT_EQ(e[7].kind, Kind::Quit);
  EXPECT_EQ(e[7].line, 10);
  EXPECT_EQ(script.lastFrame(), 9);
}

// Moved and ended need a finger that is down, but a canceled touch may stand alone. A finger
// pressed and canceled between two frames is reported only as canceled, and a recording of that
// must parse.
TEST(InputScriptParse, CanceledNeedsNoPressBecauseInputReportsItAlone) {
  EXPECT_EQ(parseOk("4 touch 2 canceled 1 1\n").events().size(), 1u);
}

struct BadLine {
  const char* text;
  const char* error;
};

class InputScriptErrors : public ::testing::TestWithParam<BadLine> {};

// Compares the whole message, so any change in wording must be made in the table below too.
TEST_P(InputScriptErrors, NameTheLineAndTheFault) {
  std::string error;
  EXPECT_FALSE(InputScript::parse(GetParam().text, "input.txt", error));
  EXPECT_EQ(error, GetParam().error);
}

// The rows go from faults in one line to faults that only show across lines. Whole numbers must
// fit an int, so 99999999999 is not a frame number. A click uses finger 0 for its own frame and
// the next, so "1 click Play" rules out a second click or a finger 0 touch at frame 2.
INSTANTIATE_TEST_SUITE_P(
    EveryKindOfMalformedLine, InputScriptErrors,
    ::testing::Values(
        BadLine{"# ok\n\n1 touch 0 push 1 2\n", "input.txt:3: unknown phase 'push'"},
        BadLine{"x axis Horizontal 1", "input.txt:1: expected a frame number, found 'x'"},
        BadLine{"1.5 pause", "input.txt:1: expected a frame number, found '1.5'"},
        BadLine{"0 pause", "input.txt:1: frame 0 is before the first frame, 1"},
        BadLine{"99999999999 pause", "input.txt:1: expected a frame number, found '99999999999'"},
        BadLine{"3", "input.txt:1: missing event after the frame number"},
        BadLine{"3 jump", "input.txt:1: unknown event 'jump'"},
        BadLine{"3 Pause", "input.txt:1: unknown event 'Pause'"},
        BadLine{"1 axis Jump 1", "input.txt:1: unknown axis 'Jump' (Horizontal or Vertical)"},
        BadLine{"1 axis Vertical 1.5", "input.txt:1: axis value '1.5' is not a number in -1..1"},
        BadLine{"1 axis Vertical left", "input.txt:1: axis value 'left' is not a number in -1..1"},
        BadLine{"1 axis Vertical nan", "input.txt:1: axis value 'nan' is not a number in -1..1"},
        BadLine{"1 axis Vertical", "input.txt:1: axis is missing words: expected 'F axis NAME VALUE'"},
        BadLine{"1 axis Vertical 1 2", "input.txt:1: axis has extra words: expected 'F axis NAME VALUE'"},
        BadLine{"1 touch 0 began 5", "input.txt:1: touch is missing words: expected 'F touch ID PHASE X Y'"},
        BadLine{"1 touch -1 began 5 5", "input.txt:1: finger id '-1' is not a whole number of 0 or more"},
        BadLine{"1 touch one began 5 5", "input.txt:1: finger id 'one' is not a whole number of 0 or more"},
        BadLine{"1 touch 0 began 5 up", "input.txt:1: position '5 up' is not two numbers"},
        BadLine{"1 touch 0 began inf 5", "input.txt:1: position 'inf 5' is not two numbers"},
        BadLine{"1 click   # nothing to click", "input.txt:1: click is missing the element name"},
        BadLine{"1 quit now", "input.txt:1: quit has extra words: expected nothing after 'quit'"},
        BadLine{"1 resume 2", "input.txt:1: resume has extra words: expected nothing after 'resume'"},
        BadLine{"5 pause\n4 resume", "input.txt:2: frame 4 comes after frame 5; frames never go back"},
        BadLine{"1 touch 0 moved 1 1", "input.txt:1: finger 0 is not down"},
        BadLine{"1 touch 0 began 1 1\n2 touch 0 ended 1 1\n3 touch 0 ended 1 1", "input.txt:3: finger 0 is not down"},
        BadLine{"1 touch 0 began 1 1\n3 touch 0 began 1 1", "input.txt:2: finger 0 is already down"},
        BadLine{"1 touch 4 began 1 1\n1 touch 4 moved 2 2", "input.txt:2: finger 4 has two events at frame 1"},
        BadLine{"1 touch 0 began 1 1\n2 click Play", "input.txt:2: finger 0, which a click uses, is down"},
        BadLine{"1 click Play\n2 click Back", "input.txt:2: finger 0 is lifted at this frame by the click on line 1"},
        BadLine{"1 click Play\n2 touch 0 began 3 3",
                "input.txt:2: finger 0 is lifted at this frame by the click on line 1"}));

TEST(InputScriptParse, ClicksTwoFramesApartAndOtherFingersDuringAClickAreFine) {
  // Finger 0 is pressed at frame 1 and lifted at 2, so it is free for the second click at 3.
  // Finger 1 may overlap, as clicks don't use it.
  auto script = parseOk("1 click Play\n1 touch 1 began 5 5\n2 touch 1 ended 5 5\n3 click Play\n");
  EXPECT_EQ(script.events().size(), 4u);
  EXPECT_EQ(script.lastFrame(), 4);  // the last click lifts at frame 4
}

// Each event is written as text and parsed as a script of its own. The touch is therefore a began:
// a moved or ended alone would be refused because the finger is not down.
TEST(InputScriptParse, FormattedEventsReadBackTheSame) {
  std::vector<ScriptEvent> events(6);
  events[0] = {1, Kind::Axis, "Vertical", 0.1f};
  // The values are frame, kind, name, axis value, finger, phase and position. A third has no exact
  // float, which makes it a real test of the number format.
  events[1] = {2, Kind::Touch, "", 0, 7, TouchPhase::Began, {1.0f / 3.0f, 719.25f}};
  events[2] = {3, Kind::Click, "Button no war"};
  events[3] = {4, Kind::Pause, ""};
  events[4] = {5, Kind::Resume, ""};
  events[5] = {6, Kind::Quit, ""};
  for (const ScriptEvent& e : events) {
    std::string error;
    auto back = InputScript::parse(InputScript::formatEvent(e), "x", error);
    // Must stop on failure, since back is dereferenced next.
    ASSERT_TRUE(back) << InputScript::formatEvent(e) << ": " << error;
    const ScriptEvent& b = back->events().at(0);
    EXPECT_EQ(b.frame, e.frame);
    EXPECT_EQ(b.kind, e.kind);
    EXPECT_EQ(b.name, e.name);
    EXPECT_EQ(b.value, e.value);  // exactly: replays must not drift
    EXPECT_EQ(b.fingerId, e.fingerId);
    EXPECT_EQ(b.phase, e.phase);
    EXPECT_EQ(b.position, e.position);
  }
  // Eight digits are enough to get the same float back for a third, while 719.25 is exact and
  // needs no more.
  EXPECT_EQ(InputScript::formatEvent(events[1]), "2 touch 7 began 0.33333334 719.25");
}

TEST(InputScriptLoad, MissingFileSaysSo) {
  std::string error;
  // Fails without a script and puts the path at the front of the message; no line number, as
  // nothing was read.
  EXPECT_FALSE(InputScript::load("/nonexistent/run.txt", error));
  EXPECT_EQ(error, "/nonexistent/run.txt: cannot read the file");
}

// Notes pause hooks and the touches each update sees.
class Watcher : public eng::Component {
 public:
  // Adds one entry per frame to each list, even with no touch, so entry i belongs to frame i + 1.
  // A touch is noted as "finger:phase@x,y " with the coordinates cut to whole numbers.
  void update() override {
    std::string frame;
    for (const eng::Touch& t : eng::Input::touches())
      frame += std::to_string(t.fingerId) + ":" + std::string(InputScript::phaseName(t.phase)) + "@" +
               std::to_string(int(t.position.x)) + "," + std::to_string(int(t.position.y)) + " ";
    seen.push_back(frame);
    horizontal.push_back(eng::Input::getAxisRaw("Horizontal"));
    vertical.push_back(eng::Input::getAxisRaw("Vertical"));
  }
  void onApplicationPause(bool paused) override { pauses.push_back(paused); }
  std::vector<std::string> seen;
  std::vector<float> horizontal;
  std::vector<float> vertical;
  std::vector<bool> pauses;
};

class InputScriptPlayerTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    watcher_ = scene().createObject("watcher")->addComponent<Watcher>();
    // The sink captures this, so TearDown must put the old one back before the fixture is
    // destroyed.
    previousSink_ = eng::Log::setSink([this](eng::Log::Level, std::string_view l) { log_.emplace_back(l); });
  }
  void TearDown() override {
    eng::Log::setSink(std::move(previousSink_));
    EngineFixture::TearDown();
  }

  // Runs frames 1.. until the script quits or `count` frames ran; returns the frames run.
  int play(std::string_view text, int count) {
    eng::InputScriptPlayer player(parseOk(text), "input.txt", [this](std::string_view name) {
      // Stands in for the interface: finds an element's rectangle by name in elements_, and gives
      // nullopt for a name not there, as for a missing element.
      auto it = elements_.find(std::string(name));
      return it == elements_.end() ? std::nullopt : std::optional<eng::Rect>(it->second);
    });
    for (int f = 1; f <= count; ++f) {
      // The player is asked before the frame runs, so a quit at frame 6 stops after 5 frames and 5
      // is returned.
      if (!player.beforeFrame(f)) return f - 1;
      frame();
    }
    return count;
  }

  Watcher* watcher_ = nullptr;
  std::map<std::string, eng::Rect> elements_;
  std::vector<std::string> log_;

 private:
  eng::Log::Sink previousSink_;
};

// A script names only changes. In the frames between its lines the finger stays down and is seen
// as stationary at its last position, and after the ended frame it is gone.
TEST_F(InputScriptPlayerTest, TouchesHoldBetweenLinesWithTheirMovement) {
  play("2 touch 1 began 10 10\n4 touch 1 moved 30 15\n6 touch 1 ended 30 15\n", 7);
  EXPECT_EQ(watcher_->seen, (std::vector<std::string>{"", "1:began@10,10 ", "1:stationary@10,10 ", "1:moved@30,15 ",
                                                      "1:stationary@30,15 ", "1:ended@30,15 ", ""}));
}

TEST_F(InputScriptPlayerTest, MovedTouchCarriesItsDeltaAndFingerZeroDrivesTheMouse) {
  // The element lookup is left empty, as this script has no click.
  eng::InputScriptPlayer player(parseOk("1 touch 0 began 10 10\n2 touch 0 moved 25 5\n3 touch 0 ended 25 5\n"),
                                "input.txt", {});
  ASSERT_TRUE(player.beforeFrame(1));
  frame();
  EXPECT_TRUE(eng::Input::getMouseButtonDown(0));
  ASSERT_TRUE(player.beforeFrame(2));
  frame();
  ASSERT_EQ(eng::Input::touchCount(), 1);
  // The change since the last frame: 25 - 10 = 15 and 5 - 10 = -5.
  EXPECT_EQ(eng::Input::getTouch(0).deltaPosition, (eng::Vec2{15, -5}));
  EXPECT_EQ(eng::Input::mousePosition(), (eng::Vec2{25, 5}));
  ASSERT_TRUE(player.beforeFrame(3));
  frame();
  EXPECT_TRUE(eng::Input::getMouseButtonUp(0));
}

TEST_F(InputScriptPlayerTest, ClickPressesTheElementCentreAndLiftsNextFrame) {
  elements_["Button Play"] = eng::Rect{100, 200, 50, 20};
  play("2 click Button Play\n", 4);
  // The centre is 100 + 50/2 = 125 and 200 + 20/2 = 210. One click line gives two frames of touch,
  // pressed at 2 and lifted at 3 in the same place.
  EXPECT_EQ(watcher_->seen, (std::vector<std::string>{"", "0:began@125,210 ", "0:ended@125,210 ", ""}));
  EXPECT_TRUE(log_.empty());
}

// An unknown name is found only during playback, since parsing can't know the interface. It is
// logged and skipped, and the remaining frames still run.
TEST_F(InputScriptPlayerTest, ClickOnAMissingElementWarnsWithItsLineAndTouchesNothing) {
  play("# nothing named so\n1 click Button Nope\n", 3);
  EXPECT_EQ(watcher_->seen, (std::vector<std::string>{"", "", ""}));
  ASSERT_EQ(log_.size(), 1u);
  // The 2 is the line in the script, counting the comment above it; the event's frame is 1.
  EXPECT_EQ(log_[0], "input.txt:2: no active interface element named 'Button Nope' to click");
}

TEST_F(InputScriptPlayerTest, AxesHoldFromTheirFramePauseResumeAndQuitStops) {
  int ran = play("2 axis Horizontal 1\n3 pause\n4 axis Horizontal -0.25\n4 resume\n6 quit\n7 axis Horizontal 0\n", 9);
  // The quit at frame 6 takes effect before that frame runs, and the axis line at 7 is never
  // reached.
  EXPECT_EQ(ran, 5);
  // An axis keeps its value until a later line changes it. There are five entries for five frames,
  // so updates also ran in frame 3, when the application was paused.
  EXPECT_EQ(watcher_->horizontal, (std::vector<float>{0, 1, 1, -0.25f, -0.25f}));
  EXPECT_EQ(watcher_->pauses, (std::vector<bool>{true, false}));
  EXPECT_FALSE(eng::Engine::applicationPaused());
}

// Feeds input as a window would and records it, then plays the file back to the same Watcher. The
// live part covers a held finger, a tap within one frame, a pause and a touch canceled as soon as
// it began.
TEST_F(InputScriptPlayerTest, RecordingOfLiveInputReplaysTheSameTouchesAxesAndPauses) {
  TempDir dir;
  std::string path = dir.file("rec.txt");
  eng::InputScriptRecorder recorder;
  std::string error;
  ASSERT_TRUE(recorder.open(path, "test run", error)) << error;
  // What a window backend feeds between frames.
  std::map<int, std::function<void()>> live{
      {2,
       [] {
         eng::Input::pointerDown(0, {40, 50});
       }},
      {3,
       [] {
         eng::Input::pointerMove(0, {44, 52});
         eng::Input::setAxis("Vertical", 1);
       }},
      {4,
       [] {
         // Pressed and released between the same two frames. Input spreads this over two frames,
         // so the press is not lost: began at frame 4, ended at frame 5.
         eng::Input::pointerDown(2, {300, 10});
         eng::Input::pointerUp(2, {300, 10});
       }},
      {5,
       [] {
         eng::Input::pointerUp(0, {44, 52});
         eng::Engine::setApplicationPaused(true);
       }},
      {6,
       [] {
         // Also within one gap, but a cancel is not spread out: frame 6 sees only the canceled
         // touch and no began.
         eng::Input::pointerDown(1, {1, 1});
         eng::Input::pointerCancel(1);
       }},
      {7,
       [] {
         eng::Engine::setApplicationPaused(false);
         eng::Input::setAxis("Vertical", 0);
       }},
  };
  for (int f = 1; f <= 8; ++f) {
    // The count check comes first because live[f] on a frame without input would insert an empty
    // function, and calling that throws.
    if (live.count(f)) live[f]();
    // The recorder wraps each frame: beforeFrame comes after the live input and before the frame
    // that sees it, and afterFrame follows once that frame has run.
    recorder.beforeFrame(f);
    frame();
    recorder.afterFrame(f);
  }
  // Records a quit at frame 9, the frame after the last one, which ends the replay below after 8
  // frames.
  recorder.quit(9);
  // Copies, because the Watcher's lists are cleared and filled again by the replay.
  std::vector<std::string> liveSeen = watcher_->seen;
  std::vector<float> liveVertical = watcher_->vertical;
  std::vector<bool> livePauses = watcher_->pauses;

  auto text = eng::Files::readFile(path);
  ASSERT_TRUE(text);
  // rfind from position 0 is a test for a prefix. The title given to open becomes a comment line,
  // which the parser skips on the way back.
  EXPECT_EQ(text->rfind("# test run\n", 0), 0u);
  watcher_->seen.clear();
  watcher_->vertical.clear();
  watcher_->pauses.clear();
  // Clears fingers and axes left from the live run, so the replay starts from the same state.
  eng::Input::reset();
  // Frame numbers start at 1 again. The limit of 20 leaves room, so a result of 8 shows that the
  // recorded quit ended the run.
  EXPECT_EQ(play(*text, 20), 8);
  EXPECT_EQ(watcher_->seen, liveSeen);
  EXPECT_EQ(watcher_->vertical, liveVertical);
  EXPECT_EQ(watcher_->pauses, livePauses);
  EXPECT_EQ(livePauses, (std::vector<bool>{true, false}));
  // Entry 3 is frame 4. The next three checks fix the exact notes, since two equal but empty runs
  // would also pass the comparisons above.
  EXPECT_EQ(watcher_->seen[3], "0:stationary@44,52 2:began@300,10 ");
  EXPECT_EQ(watcher_->seen[4], "0:ended@44,52 2:ended@300,10 ");
  EXPECT_EQ(watcher_->seen[5], "1:canceled@1,1 ");
}

}  // namespace
