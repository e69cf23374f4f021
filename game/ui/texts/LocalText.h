// Puts the text of a key into an interface label when the label starts, in the chosen
// language. Callers that write their own text into the label stop it first.
//
// Template settings: "key", a TextKey name ("MenuStart") or its number.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/ui/texts/TextKey.h"

namespace eng {
class Props;
namespace ui {
class Text;
}
}  // namespace eng

class LocalText : public eng::Component {
 public:
  TextKey textKey = TextKey::MenuStart;
  // The label it drives; the label on its own object when not set.
  eng::Ref<eng::ui::Text> text;
  bool stopped = false;

  void start() override;
  // For good: the label keeps whatever its caller puts in it.
  void stopAndDisable();

  // An unknown key stops the component, so the label keeps its template text.
  static void configure(LocalText& local, const eng::Props& props);
};
