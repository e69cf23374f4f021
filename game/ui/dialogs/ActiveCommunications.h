// The interaction prompts: which kinds the world offers near the player now (and where
// the offering object stands), and which kinds have a dialog open. Objects never open
// dialogs themselves; the central prompt button does, and steering and quests hold off
// while any dialog is open.
#pragma once

#include <map>
#include <set>

#include "game/world/XY.h"

class ActiveCommunications {
 public:
  static constexpr int STATION = 1;
  static constexpr int LVL_BORDER_1 = 2;
  static constexpr int RETURN_RES_FOR_ADS = 3;
  static constexpr int RETURN_RES_FOR_ADS_SUCCESS = 4;
  static constexpr int COMMON_INFO = 5;
  static constexpr int TIPS = 6;
  static constexpr int NO_AIR_WEAPON = 7;
  static constexpr int QUEST_CHECKOUT = 8;
  static constexpr int QUEST_SOS_COMBAT = 9;
  static constexpr int QUEST_SOS_FIX = 10;
  static constexpr int QUEST_INFO = 11;
  static constexpr int LVL_BORDER_2 = 12;
  static constexpr int BUILD_POINT = 13;
  static constexpr int BUILDED_BUILDING = 14;
  static constexpr int LVLS_ENTRANCE = 15;
  static constexpr int LVL_EXIT = 16;
  static constexpr int MARKET = 17;
  static constexpr int SETTINGS = 18;
  static constexpr int EXIT = 19;
  static constexpr int ABOUT = 20;
  static constexpr int STORE = 21;
  static constexpr int PRIVACY_POLICY_ON_START = 22;
  static constexpr int LVL_REMAINS = 23;
  static constexpr int LVL_FINISHED = 24;
  static constexpr int LVL_EXIT_BTN_DIALOG = 25;

  // Prompt kind -> position of the one object offering it.
  std::map<int, XY> possible;
  // Kinds whose dialog is open; two dialogs of one kind share the entry.
  std::set<int> openedNow;

  // An object near the player offers its kind; the first offer of a kind keeps it.
  void addPossible(int kind, const XY& at);
  // An object moving away withdraws its kind, but only the offer it made itself.
  void removePossible(int kind, const XY& at);
  bool isPossible(int kind) const { return possible.count(kind) != 0; }
  bool isAnyOpened() const { return !openedNow.empty(); }
};
