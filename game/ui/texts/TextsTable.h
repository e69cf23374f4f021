// The texts as data: each member of Texts with its English and Russian text. The two
// composed members (aboutText, lvlBorderInfo2) are built by the fill steps instead.
#pragma once

#include <span>
#include <string>

struct TextRow {
  std::string* field;
  const char* en;
  const char* ru;
};

std::span<const TextRow> textRows();
