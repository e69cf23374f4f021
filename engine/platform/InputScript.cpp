/*
 * Turns the text of an input script into a list of checked events, and single events back into
 * text. The parser strips the comment and outer spaces from a line, reads it as an event on its
 * own, then checks it against the lines before: frames may not go back, and a finger must follow a
 * possible sequence of touches. The first fault ends parsing with the file name and line number in
 * the error and no script. The word tables serve both directions, so a word changed there changes
 * what is read and what is written.
 */
#include "engine/platform/InputScript.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <map>
#include <type_traits>

#include "engine/platform/Files.h"

namespace eng {
namespace {

struct KindName {
  std::string_view name;
  ScriptEvent::Kind kind;
};
// Searched by word when parsing and by kind when formatting. A kind without a row here could not
// be parsed and would be written with no word.
constexpr std::array kKinds{
    KindName{"axis", ScriptEvent::Kind::Axis},     KindName{"touch", ScriptEvent::Kind::Touch},
    KindName{"click", ScriptEvent::Kind::Click},   KindName{"pause", ScriptEvent::Kind::Pause},
    KindName{"resume", ScriptEvent::Kind::Resume}, KindName{"quit", ScriptEvent::Kind::Quit},
    KindName{"size", ScriptEvent::Kind::Size},
};

struct PhaseName {
  std::string_view name;
  TouchPhase phase;
};
constexpr std::array kPhases{
    PhaseName{"began", TouchPhase::Began},           PhaseName{"moved", TouchPhase::Moved},
    PhaseName{"stationary", TouchPhase::Stationary}, PhaseName{"ended", TouchPhase::Ended},
    PhaseName{"canceled", TouchPhase::Canceled},
};

constexpr std::array<std::string_view, 2> kAxes{"Horizontal", "Vertical"};

// A newline needs no place here, since parse has already split on it; '\r' is included so that
// files with Windows line endings read the same.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
  return s;
}

// Splits off the first word; `rest` keeps what follows, trimmed.
std::string_view nextWord(std::string_view& rest) {
  // The text must come in trimmed, as a leading space would give an empty word. Because rest is
  // left trimmed, a further call takes at least one character while rest is not empty, which is
  // what ends the loop in parseLine.
  size_t end = 0;
  while (end < rest.size() && !isSpace(rest[end])) ++end;
  std::string_view word = rest.substr(0, end);
  rest = trim(rest.substr(end));
  return word;
}

template <class T>
std::optional<T> number(std::string_view word) {
  T value{};
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  // The whole word must be used up: "12x" stops at the x, and "1.5" read as int stops at the
  // point, so both are refused.
  if (ec != std::errc{} || end != word.data() + word.size()) return std::nullopt;
  // from_chars accepts "inf" and "nan" for floating types. A NaN would slip through the axis range
  // test, where both comparisons with it are false.
  if constexpr (std::is_floating_point_v<T>)
    if (!std::isfinite(value)) return std::nullopt;
  return value;
}

std::string quoted(std::string_view s) { return "'" + std::string(s) + "'"; }

std::string shortest(float v) {
  std::array<char, 32> buf{};
  auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), v);
  return std::string(buf.data(), end);
}

// Reads one event; the error text when the line is malformed.
std::optional<ScriptEvent> parseLine(std::string_view text, std::string& error) {
  ScriptEvent e;
  std::string_view rest = text;
  std::string_view frameWord = nextWord(rest);
  auto frame = number<int>(frameWord);
  if (!frame) {
    error = "expected a frame number, found " + quoted(frameWord);
    return std::nullopt;
  }
  if (*frame < 1) {
    error = "frame " + std::string(frameWord) + " is before the first frame, 1";
    return std::nullopt;
  }
  e.frame = *frame;
  std::string_view kindWord = nextWord(rest);
  if (kindWord.empty()) {
    error = "missing event after the frame number";
    return std::nullopt;
  }
  auto kind = std::find_if(kKinds.begin(), kKinds.end(), [&](const KindName& k) { return k.name == kindWord; });
  if (kind == kKinds.end()) {
    error = "unknown event " + quoted(kindWord);
    return std::nullopt;
  }
  e.kind = kind->kind;

  // Every event but click takes a fixed list of words.
  std::vector<std::string_view> args;
  // A click keeps rest unsplit, since an element name may contain spaces: "5 click Start Game"
  // names "Start Game".
  if (e.kind != ScriptEvent::Kind::Click)
    while (!rest.empty()) args.push_back(nextWord(rest));
  // Must pass before a case indexes args. It fills error itself, so the case only has to return.
  auto arity = [&](size_t n, std::string_view usage) {
    if (args.size() == n) return true;
    error = std::string(kindWord) + (args.size() < n ? " is missing words" : " has extra words") + ": expected " +
            std::string(usage);
    return false;
  };

  switch (e.kind) {
    case ScriptEvent::Kind::Axis: {
      if (!arity(2, "'F axis NAME VALUE'")) return std::nullopt;
      if (std::find(kAxes.begin(), kAxes.end(), args[0]) == kAxes.end()) {
        error = "unknown axis " + quoted(args[0]) + " (Horizontal or Vertical)";
        return std::nullopt;
      }
      auto value = number<float>(args[1]);
      if (!value || *value < -1.0f || *value > 1.0f) {
        error = "axis value " + quoted(args[1]) + " is not a number in -1..1";
        return std::nullopt;
      }
      e.name = std::string(args[0]);
      e.value = *value;
      break;
    }
    case ScriptEvent::Kind::Touch: {
      if (!arity(4, "'F touch ID PHASE X Y'")) return std::nullopt;
      auto id = number<int>(args[0]);
      if (!id || *id < 0) {
        error = "finger id " + quoted(args[0]) + " is not a whole number of 0 or more";
        return std::nullopt;
      }
      auto phase = std::find_if(kPhases.begin(), kPhases.end(), [&](const PhaseName& p) { return p.name == args[1]; });
      if (phase == kPhases.end()) {
        error = "unknown phase " + quoted(args[1]);
        return std::nullopt;
      }
      auto x = number<float>(args[2]);
      auto y = number<float>(args[3]);
      if (!x || !y) {
        error = "position " + quoted(std::string(args[2]) + " " + std::string(args[3])) + " is not two numbers";
        return std::nullopt;
      }
      e.fingerId = *id;
      e.phase = phase->phase;
      e.position = {*x, *y};
      break;
    }
    case ScriptEvent::Kind::Click:
      if (rest.empty()) {
        error = "click is missing the element name";
        return std::nullopt;
      }
      e.name = std::string(rest);
      break;
    case ScriptEvent::Kind::Pause:
    case ScriptEvent::Kind::Resume:
    case ScriptEvent::Kind::Quit:
      if (!arity(0, "nothing after " + quoted(kindWord))) return std::nullopt;
      break;
    case ScriptEvent::Kind::Size: {
      if (!arity(2, "'1 size W H'")) return std::nullopt;
      auto w = number<int>(args[0]);
      auto h = number<int>(args[1]);
      if (!w || !h || *w < 1 || *h < 1) {
        error = "size " + quoted(std::string(args[0]) + " " + std::string(args[1])) +
                " is not two whole numbers of 1 or more";
        return std::nullopt;
      }
      if (e.frame != 1) {
        error = "size is only at frame 1: the screen is set before the first frame";
        return std::nullopt;
      }
      e.width = *w;
      e.height = *h;
      break;
    }
  }
  return e;
}

// Follows each finger through the file, so the player can trust every sequence: a
// finger begins once, moves only while down, and has one event per frame.
class FingerCheck {
 public:
  // Applies one touch or click to its finger's state and returns what is wrong, or nothing. The
  // order of the checks matters: an expired click is cleared first, then the release frame is
  // refused, then a second event in one frame. A click at frame 5 sets releaseFrame to 6, so
  // another event for finger 0 is refused at 5 and at 6, and from 7 on the finger starts afresh.
  std::optional<std::string> apply(const ScriptEvent& e) {
    bool click = e.kind == ScriptEvent::Kind::Click;
    int id = click ? kClickFinger : e.fingerId;
    Finger& f = fingers_[id];
    std::string name = "finger " + std::to_string(id);
    if (f.releaseFrame != 0 && e.frame > f.releaseFrame) f = {};
    if (f.releaseFrame == e.frame)
      return name + " is lifted at this frame by the click on line " + std::to_string(f.clickLine);
    if (f.lastFrame == e.frame) return name + " has two events at frame " + std::to_string(e.frame);
    bool begins = click || e.phase == TouchPhase::Began;
    if (begins && f.down) return name + (click ? ", which a click uses, is down" : " is already down");
    // Input itself reports a press cancelled within one frame as canceled alone.
    if (!begins && !f.down && e.phase != TouchPhase::Canceled) return name + " is not down";
    f.lastFrame = e.frame;
    f.down = click || e.phase == TouchPhase::Began || e.phase == TouchPhase::Moved || e.phase == TouchPhase::Stationary;
    if (click) {
      f.releaseFrame = e.frame + 1;
      f.clickLine = e.line;
    }
    return std::nullopt;
  }

 private:
  struct Finger {
    bool down = false;
    // Frames start at 1, which parseLine enforces, so 0 can stand for "none" here and in
    // releaseFrame.
    int lastFrame = 0;
    int releaseFrame = 0;  // a click lifts the finger by itself at this frame
    int clickLine = 0;
  };
  std::map<int, Finger> fingers_;
};

}  // namespace

std::optional<InputScript> InputScript::parse(std::string_view text, std::string_view fileName, std::string& error) {
  InputScript script;
  FingerCheck fingers;
  int lineNumber = 0;
  // Returns std::nullopt so that parse can set the error and leave in one statement. lineNumber is
  // captured by reference, so the message names the line being read.
  auto fault = [&](const std::string& what) {
    error = std::string(fileName) + ":" + std::to_string(lineNumber) + ": " + what;
    return std::nullopt;
  };
  while (!text.empty()) {
    ++lineNumber;
    size_t end = text.find('\n');
    // With no newline left, end is npos and substr takes the remainder; the same holds below for a
    // line without '#'. A '#' cuts the line wherever it stands, so an element name cannot contain
    // one.
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    line = trim(line.substr(0, line.find('#')));
    if (line.empty()) continue;
    std::string what;
    auto event = parseLine(line, what);
    if (!event) return fault(what);
    event->line = lineNumber;
    // Equal frames are allowed and keep their file order. The player depends on this ordering, as
    // it stops at the first event of a later frame.
    if (!script.events_.empty() && event->frame < script.events_.back().frame)
      return fault("frame " + std::to_string(event->frame) + " comes after frame " +
                   std::to_string(script.events_.back().frame) + "; frames never go back");
    // Clicks are checked too because they drive finger 0 and could clash with a touch line for it.
    if (event->kind == ScriptEvent::Kind::Touch || event->kind == ScriptEvent::Kind::Click)
      if (auto wrong = fingers.apply(*event)) return fault(*wrong);
    script.events_.push_back(std::move(*event));
  }
  return script;
}

std::optional<InputScript> InputScript::load(const std::string& path, std::string& error) {
  auto text = Files::readFile(path);
  if (!text) {
    error = path + ": cannot read the file";
    return std::nullopt;
  }
  return parse(*text, path, error);
}

int InputScript::lastFrame() const {
  int last = 0;
  // A click at frame 9 has its release at frame 10, so it counts as 10; a run that stopped at 9
  // would leave the finger down.
  for (const ScriptEvent& e : events_)
    last = std::max(last, e.kind == ScriptEvent::Kind::Click ? e.frame + 1 : e.frame);
  return last;
}

std::string_view InputScript::phaseName(TouchPhase phase) {
  for (const PhaseName& p : kPhases)
    if (p.phase == phase) return p.name;
  return "?";
}

const ScriptEvent* InputScript::size() const {
  for (const ScriptEvent& e : events_)
    if (e.kind == ScriptEvent::Kind::Size) return &e;
  return nullptr;
}

std::string InputScript::formatEvent(const ScriptEvent& e) {
  std::string out = std::to_string(e.frame) + " ";
  for (const KindName& k : kKinds)
    if (k.kind == e.kind) out += k.name;
  switch (e.kind) {
    case ScriptEvent::Kind::Axis: return out + " " + e.name + " " + shortest(e.value);
    case ScriptEvent::Kind::Touch:
      return out + " " + std::to_string(e.fingerId) + " " + std::string(phaseName(e.phase)) + " " +
             shortest(e.position.x) + " " + shortest(e.position.y);
    case ScriptEvent::Kind::Click: return out + " " + e.name;
    case ScriptEvent::Kind::Pause:
    case ScriptEvent::Kind::Resume:
    case ScriptEvent::Kind::Quit: return out;
    case ScriptEvent::Kind::Size: return out + " " + std::to_string(e.width) + " " + std::to_string(e.height);
  }
  return out;
}

}  // namespace eng
