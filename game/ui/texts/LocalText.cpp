/*
 * Turns a template's key into a TextKey when configured and writes that key's text into the label
 * at start, unless the component was stopped before.
 */
#include "game/ui/texts/LocalText.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/Props.h"
#include "engine/ui/Text.h"
#include "game/ui/texts/TextsManager.h"

void LocalText::start() {
  if (stopped) return;
  if (!text) text = gameObject().getComponent<eng::ui::Text>();
  if (eng::ui::Text* label = text.get()) label->text = TextsManager::get(textKey);
}

void LocalText::stopAndDisable() {
  stopped = true;
  setEnabled(false);
}

void LocalText::configure(LocalText& local, const eng::Props& props) {
  if (!props.has("key")) return;
  std::string name = props.getString("key", "");
  // The name is tried first and the number only when the name is empty: 7 gives CommonDone. The
  // fallback -1 matches no key, so an unreadable value ends in the warning.
  std::optional<TextKey> key = name.empty() ? textKeyByValue(props.getInt("key", -1)) : textKeyByName(name);
  if (key) {
    local.textKey = *key;
    return;
  }
  eng::Log::warning("LocalText: unknown text key " + (name.empty() ? std::to_string(props.getInt("key", -1)) : name));
  local.stopped = true;
}
