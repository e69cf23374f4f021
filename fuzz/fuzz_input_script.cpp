// Arbitrary text as a scripted input file. Nothing may crash; a script that parses must
// print, line by line, to text that parses back to the same events.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/platform/InputScript.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

bool same(const eng::ScriptEvent& a, const eng::ScriptEvent& b) {
  return a.frame == b.frame && a.kind == b.kind && a.name == b.name && a.value == b.value && a.fingerId == b.fingerId &&
         a.phase == b.phase && a.position.x == b.position.x && a.position.y == b.position.y;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  auto script = eng::InputScript::parse(text, "fuzz.txt", error);
  if (!script) {
    check(error.rfind("fuzz.txt:", 0) == 0);
    return 0;
  }
  std::string printed;
  for (const eng::ScriptEvent& e : script->events()) printed += eng::InputScript::formatEvent(e) + "\n";
  auto again = eng::InputScript::parse(printed, "printed.txt", error);
  check(again.has_value());
  check(again->events().size() == script->events().size());
  for (size_t i = 0; i < script->events().size(); ++i) check(same(script->events()[i], again->events()[i]));
  check(again->lastFrame() == script->lastFrame());
  return 0;
}
