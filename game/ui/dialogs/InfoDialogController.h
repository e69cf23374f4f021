// The simple message dialog ("prefabs/Canvas Info"): one text and an OK button; OK and a
// click on the dim background both close it. Its prompt kind counts as open from its
// start until it is destroyed.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace eng::ui {
class Text;
}

class InfoDialogController : public eng::Component {
 public:
  static constexpr const char* PREFAB = "prefabs/Canvas Info";

  std::string text;
  int communicationId = 0;
  eng::Ref<eng::ui::Text> textView;

  // Opens the dialog in the active scene; nullptr when there is none or the layout does
  // not load.
  static InfoDialogController* showDialog(const std::string& text, int communicationId);

  void onOkClick();
  void onBgClick();
  void close();

  void awake() override;
  void start() override;
  void onDestroy() override;

 private:
  bool addedToOpened_ = false;
  bool closing_ = false;
};
