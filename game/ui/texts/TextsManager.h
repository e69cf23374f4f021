// Chooses the language once per run and maps text keys to the chosen texts. The first
// scene start calls init, before anything reads Texts; every get reaches it too.
#pragma once

#include <string>

#include "game/ui/texts/TextKey.h"

class TextsManager {
 public:
  // Russian when the system language (or its --lang override) is "ru", else English;
  // then the key dictionary from the texts chosen. Does nothing after the first call.
  static void init();
  // The text for key in the chosen language; "" for a key with no text.
  static std::string get(TextKey key);
  static bool inited();

  // English and not inited again (tests switch languages in one process).
  static void reset();
};
