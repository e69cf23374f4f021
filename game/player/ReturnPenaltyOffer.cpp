// The offer to return lost resources for a rewarded video. The one place the vehicle
// reaches up, to the message dialog, the texts and analytics: the rest of the vehicle
// stays free of the interface.
#include <memory>
#include <string>

#include "game/core/Instance.h"
#include "game/player/PlayerVehicle.h"
#include "game/services/VellAnalytics.h"
#include "game/ui/dialogs/ActiveCommunications.h"
#include "game/ui/dialogs/InfoDialogController2.h"
#include "game/ui/texts/Texts.h"

namespace {

constexpr double kReturnedShare = 0.75;

// Runs once per offer, however often the service reports the same video finished.
void giveBack(int offer) {
  Instance::GET().player.resources += offer;
  InfoDialogController2::showDialog(Texts::returnResSucces1 + std::to_string(offer) + Texts::returnResSucces2,
                                    ActiveCommunications::RETURN_RES_FOR_ADS_SUCCESS, {}, false, true);
  VellAnalytics::log(VellAnalytics::RETURN_RES_ADS_SUCCESS);
}

void watchForReturn(int offer) {
  auto given = std::make_shared<bool>(false);
  Instance::GET().monetisation.showRewardedVideo(
      [offer, given] {
        if (*given) return;
        *given = true;
        giveBack(offer);
      },
      {}, {});
}

}  // namespace

void PlayerVehicle::askReturnPenalty() {
  // Without a video the amounts stay recorded for the next return.
  if (!Instance::GET().monetisation.isReadyForRewardedVideo()) return;
  const int lost = player.canReturnPenaltyRes;
  const int offer = static_cast<int>(lost * kReturnedShare);
  if (offer > 0) {
    const std::string text = Texts::askReturnRes1 + std::to_string(lost) + Texts::askReturnRes2 + "\n\n" +
                             Texts::canReturn + std::to_string(offer);
    InfoDialogController2::showDialog(
        text, ActiveCommunications::RETURN_RES_FOR_ADS, [offer] { watchForReturn(offer); }, true, false);
    VellAnalytics::log(VellAnalytics::RETURN_RES_ADS_ASK);
  }
  player.canReturnPenaltyRes = 0;
  player.canReturnPenaltyTech = 0;
}
