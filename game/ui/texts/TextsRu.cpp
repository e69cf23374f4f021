/*
 * Writes the Russian column of the text table through each row's field pointer, then builds the
 * two texts that contain a constant.
 */
#include "game/ui/texts/TextsRu.h"

#include "game/ui/texts/Texts.h"
#include "game/ui/texts/TextsTable.h"

void TextsRu::overrideTexts() {
  for (const TextRow& row : textRows()) *row.field = row.ru;
  Texts::aboutText = std::string("Сделал: ") + Texts::AUTHOR_RU;
  Texts::lvlBorderInfo2 = "Нужно " + std::to_string(Texts::BORDER_02_ARTIFACTS) +
                          " артефактов, чтобы пересечь границу. Артефакты спрятаны где-то в мире.";
}
