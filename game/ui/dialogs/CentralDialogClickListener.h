// The central prompt button's click: opens the dialog of the most important prompt the
// world offers now, in a fixed order (a station before a market, and so on).
#pragma once

#include <string>

class CentralDialogClickListener {
 public:
  // Click sound, then the first possible kind's dialog; nothing more when none is.
  static void onCentralDialogClicked();
  // The player's buildings by kind with what they add to the vehicle.
  static void showBuildingsInfo();
  static std::string buildingsInfoText();
};
