// The message dialog the rest of the game builds on ("prefabs/Canvas Info 2"): a text, an
// OK action, an optional Cancel button, and chained adjustments after showDialog. A kind
// above 0 counts as open from the dialog's start until it is destroyed; -1 marks a
// dialog that is no prompt.
//
// One click per frame reaches the dialog, and none once it is closing: two fingers on OK
// in one frame run the OK action once, and a Cancel after a closing OK does nothing.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace eng::ui {
class Button;
class Canvas;
class Image;
class Text;
class VerticalLayoutGroup;
}  // namespace eng::ui

class InfoDialogController2 : public eng::Component {
 public:
  using OkListener = std::function<void()>;
  using CancelListener = std::function<void()>;
  using UpdateListener = std::function<void()>;

  static constexpr const char* PREFAB = "prefabs/Canvas Info 2";

  int communicationId = -1;
  OkListener okListener;
  CancelListener cancelListener;
  CancelListener destroyListener;
  UpdateListener updateListener;
  bool canCloseByBgClick = false;
  bool closeByOkCLick = true;
  eng::Ref<eng::ui::Text> textView;
  eng::Ref<eng::ui::Text> okText;
  eng::Ref<eng::ui::Text> cancelText;
  eng::Ref<eng::ui::Button> cancelBtn;
  eng::Ref<eng::ui::Canvas> canvas;
  eng::Ref<eng::ui::VerticalLayoutGroup> verticalLayout;
  eng::Ref<eng::ui::Image> bgPanel;

  // Opens the dialog in the active scene, laid out at once; nullptr when there is no
  // scene or the layout does not load.
  static InfoDialogController2* showDialog(const std::string& text, int communicationId, OkListener okListener,
                                           bool cancelBtnEnabled, bool canCloseByBgClick);

  // Chained adjustments; each returns the dialog.
  InfoDialogController2* transparent();
  InfoDialogController2* dontCloseOnOk();
  // Cancel then runs this and leaves the dialog open; the action decides.
  InfoDialogController2* setCancelListener(CancelListener listener);
  InfoDialogController2* setDestroyListener(CancelListener listener);
  InfoDialogController2* setOkText(const std::string& text);
  InfoDialogController2* setCancelText(const std::string& text);
  InfoDialogController2* setCanvasOrder(int num);
  // Runs every frame while the dialog is open (countdowns).
  InfoDialogController2* setUpdateListener(UpdateListener listener);

  void setText(const std::string& text);
  void close();

  void onOkClick();
  void onCancelClick();
  void onBgClick();

  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

 private:
  // False when the dialog is closing or already took a click this frame.
  bool takeClick();
  static void setLabel(const eng::Ref<eng::ui::Text>& label, const std::string& text);
  void rebuildLayout();

  bool addedToOpened_ = false;
  bool closing_ = false;
  int clickFrame_ = -1;
};
