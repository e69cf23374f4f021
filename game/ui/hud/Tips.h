// The tips that teach a new player, each shown once: when the player first comes near,
// a message that only OK closes; OK records the tip as read for good and reports it.
// An unconfirmed tip shows again at the next approach.
#pragma once

#include <string>
#include <string_view>

#include "game/ui/hud/BaseTip.h"

// What tells the tips apart.
struct TipInfo {
  float triggerCells;
  float startupDelay;
  const std::string* text;  // a Texts member, read when the tip shows
  const char* prefKey;
  // "" for a tip that reports nothing.
  std::string_view analyticsEvent;
  // The event carries the system language.
  bool withLanguage;
};

class MessageTip : public BaseTip {
 public:
  explicit MessageTip(const TipInfo& info);

  const TipInfo& info;
  const char* prefKey;

  // True once the player confirmed this tip (kept in the key-value store).
  bool wasRead() const;

 protected:
  void onPlayerBecomeNear() override;

 private:
  // OK may come after the tip's object is gone (its chunk left the window), so it works
  // from the static table only.
  static void confirm(const TipInfo& tip);
};

class Tip01 : public MessageTip {
 public:
  static const TipInfo INFO;
  Tip01() : MessageTip(INFO) {}
};

class Tip02 : public MessageTip {
 public:
  static const TipInfo INFO;
  Tip02() : MessageTip(INFO) {}
};

class Tip03 : public MessageTip {
 public:
  static const TipInfo INFO;
  Tip03() : MessageTip(INFO) {}
};

class Tip05 : public MessageTip {
 public:
  static const TipInfo INFO;
  Tip05() : MessageTip(INFO) {}
};
