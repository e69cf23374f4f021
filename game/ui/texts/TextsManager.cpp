/*
 * Picks the language and copies the chosen texts into a dictionary by key, once, behind a
 * double-checked flag. The flag is stored with release after the dictionary is filled, so a thread
 * that reads true also sees the finished dictionary. Lookups then run without the lock, so reset
 * must not overlap with them.
 */
#include "game/ui/texts/TextsManager.h"

#include <atomic>
#include <map>
#include <mutex>

#include "engine/platform/System.h"
#include "game/ui/texts/Texts.h"
#include "game/ui/texts/TextsRu.h"

namespace {

struct State {
  std::mutex mutex;
  std::atomic<bool> inited{false};
  std::map<TextKey, std::string> dictionary;
};

State& state() {
  static State s;
  return s;
}

}  // namespace

void TextsManager::init() {
  State& s = state();
  if (s.inited.load(std::memory_order_acquire)) return;
  std::lock_guard lock(s.mutex);
  // A thread that waited for the lock while another did the work leaves here.
  if (s.inited.load(std::memory_order_relaxed)) return;
  if (eng::System::systemLanguage() == "ru") TextsRu::overrideTexts();
  // The texts are copied after the override, so a later change to a Texts member does not reach
  // get.
  for (const TextKeyInfo& info : textKeys()) s.dictionary[info.key] = *info.text;
  s.inited.store(true, std::memory_order_release);
}

std::string TextsManager::get(TextKey key) {
  init();
  const auto& dictionary = state().dictionary;
  auto it = dictionary.find(key);
  return it == dictionary.end() ? std::string() : it->second;
}

bool TextsManager::inited() { return state().inited.load(std::memory_order_acquire); }

void TextsManager::reset() {
  State& s = state();
  std::lock_guard lock(s.mutex);
  // init only writes Russian over what is there, so English has to be put back here.
  Texts::fillEnglish();
  s.dictionary.clear();
  s.inited.store(false, std::memory_order_release);
}
