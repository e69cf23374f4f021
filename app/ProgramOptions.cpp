/*
 * Turns the argument list into a ProgramOptions through one table of rules, each giving an
 * option's spelling, how many values it takes and a function that checks and stores them. The
 * parser walks the arguments once, gathers values from after '=' or from the arguments that
 * follow, and hands them to the rule. Errors travel as text: a rule returns an empty string on
 * success, and the first message ends the parse with no options returned. The default scene is
 * settled after the walk, since it depends on the edition.
 */
#include "app/ProgramOptions.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <functional>

namespace {

// The help text and the --debug error message spell these names out by hand, so a new switch has
// to be added there too.
constexpr std::array<std::string_view, 4> kDebugSwitches{"god", "ghost", "nowar", "fps"};
constexpr std::array<std::string_view, 2> kLanguages{"en", "ru"};
constexpr std::array<std::string_view, 2> kEditions{"levels", "open"};
constexpr int kMaxSide = 16384;

// Written by hand, not built from the rule table: an option added or changed there needs its line
// here as well.
constexpr std::string_view kHelp = R"(gridtanks: a top-down tank game

Usage: gridtanks [options]

  --help                   show this text
  --headless               no window and no sound; every frame is 1/60 s, and the run
                           ends by printing one JSON line with its summary
  --frames N               stop after N frames (headless default: the input file's
                           last frame, or 1 without one)
  --input FILE             play the scripted input in FILE
  --record FILE            write what the player does to FILE in the same format
  --fixed-step             a window run also advances 1/60 s per frame, so a
                           recording replays exactly
  --seed N                 seed the game's random numbers (0..4294967295)
  --edition levels|open    which game: the levels (default; opens on the hub
                           Levels_MenuScene) or the open world (opens on the
                           title MenuScene)
  --scene NAME             first scene (default: the edition's)
  --size WxH               window or surface size in pixels (default 1280x720)
  --screenshot FILE        save the last frame as a PNG
  --screenshot-every N DIR save every Nth frame as DIR/frame-NNNNNN.png
  --data-dir DIR           where saves, settings and the log go (default
                           $XDG_DATA_HOME/gridtanks, else ~/.local/share/gridtanks)
  --lang en|ru             language of the texts (default: the system's)
  --debug LIST             development switches, comma separated: god, ghost, nowar, fps

Options take their value as the next argument or after '=' (--frames=60).
)";

// Succeeds only when the number uses up the whole text, so "60x", " 60" and "+60" give nothing, as
// do an empty text and a value too large for T. With an unsigned T a minus sign is refused too.
template <class T>
std::optional<T> whole(std::string_view text) {
  T value{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string quoted(std::string_view s) { return "'" + std::string(s) + "'"; }

// Each option reads its values into the options; an empty string when they are fine.
struct OptionRule {
  std::string_view name;
  // How many arguments the option uses up; the parser passes apply exactly this many, which is why
  // the rules index v[0] and v[1] unchecked.
  int values;
  std::function<std::string(ProgramOptions&, const std::vector<std::string_view>&)> apply;
};

// The bound is inclusive: with min 0, "0" is accepted and "-1" is refused. On an error, out keeps
// its old value.
std::string count(std::string_view option, std::string_view text, int min, std::optional<int>& out) {
  auto n = whole<int>(text);
  if (!n || *n < min)
    return std::string(option) + " needs a whole number of " + std::to_string(min) + " or more, not " + quoted(text);
  out = *n;
  return {};
}

std::string nonEmpty(std::string_view option, std::string_view text, std::string& out) {
  if (text.empty()) return std::string(option) + " needs a value";
  out = std::string(text);
  return {};
}

// Built on the first call and shared from then on, so iterators from separate calls belong to the
// same vector and can be compared.
const std::vector<OptionRule>& optionRules() {
  static const std::vector<OptionRule> table{
      {"--help", 0,
       [](ProgramOptions& o, const auto&) {
         o.help = true;
         return std::string();
       }},
      {"--headless", 0,
       [](ProgramOptions& o, const auto&) {
         o.headless = true;
         return std::string();
       }},
      {"--fixed-step", 0,
       [](ProgramOptions& o, const auto&) {
         o.fixedStep = true;
         return std::string();
       }},
      {"--frames", 1, [](ProgramOptions& o, const auto& v) { return count("--frames", v[0], 0, o.frames); }},
      {"--input", 1, [](ProgramOptions& o, const auto& v) { return nonEmpty("--input", v[0], o.input); }},
      {"--record", 1, [](ProgramOptions& o, const auto& v) { return nonEmpty("--record", v[0], o.record); }},
      {"--screenshot", 1,
       [](ProgramOptions& o, const auto& v) { return nonEmpty("--screenshot", v[0], o.screenshot); }},
      {"--screenshot-every", 2,
       [](ProgramOptions& o, const auto& v) {
         // Count writes to an optional, while screenshotEvery is a plain int, hence the local. The
         // folder is checked only once the number is good, so the first error is the one reported.
         std::optional<int> n;
         std::string wrong = count("--screenshot-every", v[0], 1, n);
         if (wrong.empty()) wrong = nonEmpty("--screenshot-every", v[1], o.screenshotDir);
         o.screenshotEvery = n.value_or(0);
         return wrong;
       }},
      {"--data-dir", 1, [](ProgramOptions& o, const auto& v) { return nonEmpty("--data-dir", v[0], o.dataDir); }},
      {"--lang", 1,
       [](ProgramOptions& o, const auto& v) {
         if (std::find(kLanguages.begin(), kLanguages.end(), v[0]) == kLanguages.end())
           return "--lang takes en or ru, not " + quoted(v[0]);
         o.lang = std::string(v[0]);
         return std::string();
       }},
      {"--seed", 1,
       [](ProgramOptions& o, const auto& v) {
         // Reading as uint32_t makes the type enforce the range: 4294967296 overflows and is
         // refused.
         auto n = whole<uint32_t>(v[0]);
         if (!n) return "--seed needs a whole number in 0..4294967295, not " + quoted(v[0]);
         o.seed = *n;
         return std::string();
       }},
      {"--edition", 1,
       [](ProgramOptions& o, const auto& v) {
         if (std::find(kEditions.begin(), kEditions.end(), v[0]) == kEditions.end())
           return "--edition takes levels or open, not " + quoted(v[0]);
         o.edition = std::string(v[0]);
         return std::string();
       }},
      {"--scene", 1, [](ProgramOptions& o, const auto& v) { return nonEmpty("--scene", v[0], o.scene); }},
      {"--size", 1,
       [](ProgramOptions& o, const auto& v) {
         std::string_view s = v[0];
         // Splits at the first 'x': "800x600" gives 800 and 600, while "800x600x2" leaves "600x2"
         // for the height, which is not a whole number.
         size_t x = s.find('x');
         auto w = x == std::string_view::npos ? std::nullopt : whole<int>(s.substr(0, x));
         auto h = x == std::string_view::npos ? std::nullopt : whole<int>(s.substr(x + 1));
         if (!w || !h || *w < 1 || *h < 1 || *w > kMaxSide || *h > kMaxSide)
           return "--size needs WxH in pixels (1.." + std::to_string(kMaxSide) + "), not " + quoted(s);
         o.width = *w;
         o.height = *h;
         // Set even when the size equals the default, so that a given 1280x720 can be told from no
         // --size at all.
         o.sizeGiven = true;
         return std::string();
       }},
      {"--debug", 1,
       [](ProgramOptions& o, const auto& v) {
         std::string_view rest = v[0];
         while (true) {
           size_t comma = rest.find(',');
           // Without a comma the count is npos, and substr then takes all that is left. An empty
           // name is not a switch, so "god,,fps", "god," and an empty list are refused.
           std::string_view name = rest.substr(0, comma);
           if (std::find(kDebugSwitches.begin(), kDebugSwitches.end(), name) == kDebugSwitches.end())
             return "--debug: unknown switch " + quoted(name) + " (god, ghost, nowar, fps)";
           // The set absorbs repeats, and a second --debug adds to the first instead of replacing
           // it.
           o.debug.emplace(name);
           if (comma == std::string_view::npos) return std::string();
           rest = rest.substr(comma + 1);
         }
       }},
  };
  return table;
}

}  // namespace

std::optional<ProgramOptions> parseProgramOptions(const std::vector<std::string>& args, std::string& error) {
  ProgramOptions options;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    std::optional<std::string_view> inlineValue;
    // Cuts at the first '=' only, so "--input=a=b" has the value "a=b". Arguments without the
    // leading "--" stay whole.
    if (size_t eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
      inlineValue = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
    }
    auto rule =
        std::find_if(optionRules().begin(), optionRules().end(), [&](const OptionRule& s) { return s.name == arg; });
    if (rule == optionRules().end()) {
      error = (arg.starts_with("-") ? "unknown option " : "unexpected argument ") + quoted(args[i]) + " (see --help)";
      return std::nullopt;
    }
    std::vector<std::string_view> values;
    if (inlineValue) {
      // One inline text can fill just one value, so --screenshot-every=5 is refused although the
      // option does take values.
      if (rule->values != 1) {
        error = std::string(arg) + (rule->values == 0 ? " takes no value" : " takes its values as separate arguments");
        return std::nullopt;
      }
      values.push_back(*inlineValue);
    }
    // The next argument is taken as it stands, even if it looks like an option: in "--input
    // --headless" the file name is "--headless". The views point into args, which outlives them.
    while (int(values.size()) < rule->values) {
      if (++i >= args.size()) {
        error = std::string(arg) + " is missing its value";
        return std::nullopt;
      }
      values.push_back(args[i]);
    }
    // Rules run in command line order, so a later --frames replaces an earlier one.
    if (std::string wrong = rule->apply(options, values); !wrong.empty()) {
      error = wrong;
      return std::nullopt;
    }
  }
  // Waits until all arguments are read, so --edition works on either side of the others. A named
  // scene is not empty and stays.
  if (options.scene.empty()) options.scene = options.edition == "open" ? "MenuScene" : "Levels_MenuScene";
  return options;
}

std::string_view programHelp() { return kHelp; }
