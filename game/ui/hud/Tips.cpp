/*
 * Shows one-time messages driven by static rows of settings. Coming near checks the stored flag
 * and opens a dialog; its OK runs confirm(), which stores the flag first and then logs the event.
 */
#include "game/ui/hud/Tips.h"

#include "engine/platform/KeyValueStore.h"
#include "engine/platform/System.h"
#include "game/services/VellAnalytics.h"
#include "game/ui/dialogs/ActiveCommunications.h"
#include "game/ui/dialogs/InfoDialogController2.h"
#include "game/ui/texts/Texts.h"

const TipInfo Tip01::INFO{3.5f, 0.5f, &Texts::tip01, "tip_01", VellAnalytics::TIP_01, true};
const TipInfo Tip02::INFO{2.0f, 0.0f, &Texts::tip02, "tip_02", VellAnalytics::TIP_02, false};
const TipInfo Tip03::INFO{2.0f, 0.0f, &Texts::tip03, "tip_03", VellAnalytics::TIP_03, false};
const TipInfo Tip05::INFO{2.5f, 0.0f, &Texts::tip05, "tip_05", "", false};

MessageTip::MessageTip(const TipInfo& tip) : info(tip), prefKey(tip.prefKey) {
  triggerDist = info.triggerCells * C;
  startupDelay = info.startupDelay;
}

bool MessageTip::wasRead() const { return eng::KeyValueStore::global().getInt(prefKey) == 1; }

void MessageTip::onPlayerBecomeNear() {
  if (wasRead()) return;
  // Because info is a reference, &info is the address of the static INFO row and not of this
  // object's member, so the callback needs no living tip.
  InfoDialogController2::showDialog(
      *info.text, ActiveCommunications::TIPS, [tip = &info] { confirm(*tip); }, false, false);
}

void MessageTip::confirm(const TipInfo& tip) {
  eng::KeyValueStore& store = eng::KeyValueStore::global();
  // Saving comes before the event check, so a tip without an event, such as Tip05, is still
  // recorded as read.
  store.setInt(tip.prefKey, 1);
  store.save();
  if (tip.analyticsEvent.empty()) return;
  VellAnalytics::EventData data;
  if (tip.withLanguage) data[std::string(VellAnalytics::LANG)] = eng::System::systemLanguage();
  VellAnalytics::log(tip.analyticsEvent, data);
}
