// Named click handlers, so interface templates can wire their buttons: a button with
// "onClick": "StoreDialog.onBgClick" runs the action registered under that name with the
// button's object, and the action finds its component from there (usually up the parents).
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace eng {
class GameObject;
}

namespace eng::ui {

using ClickAction = std::function<void(GameObject& button)>;

void addClickAction(std::string name, ClickAction action);
// nullptr when nothing is registered under the name.
const ClickAction* findClickAction(std::string_view name);

}  // namespace eng::ui
