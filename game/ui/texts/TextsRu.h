// The Russian side of Texts, applied once when the system language is Russian.
#pragma once

class TextsRu {
 public:
  // Every member of Texts to its Russian text.
  static void overrideTexts();
};
