// What the dialogs and the central prompt button reach outside this folder: the click
// sound, the screens other dialogs own, and the quest completions. The defaults open the
// real screens and complete the quest. Tests install hooks that record the calls.
#pragma once

class DialogHooks {
 public:
  virtual ~DialogHooks() = default;

  virtual void clickSound();
  // Central prompt button targets.
  virtual void openConfiguration();
  virtual void openBuildDialog(float x, float y);
  virtual void openLvlsEntrance();
  virtual void openLvlExit();
  virtual void openMarket();
  // OK of the quest dialogs.
  virtual void onCheckoutCompleted();
  virtual void onSosCombatCompleted();
  virtual void onSosFixCompleted();

  // The hooks in use.
  static DialogHooks& get();
  // nullptr puts the default back.
  static void set(DialogHooks* hooks);
};
