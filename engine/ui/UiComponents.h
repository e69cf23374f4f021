// Registers the interface components under their type names ("Canvas", "RectTransform",
// "Image", "RawImage", "Text", "Button", "VerticalLayoutGroup", "HorizontalLayoutGroup")
// so dialog layouts can be templates; each header lists its settings.
#pragma once

namespace eng::ui {

void registerUiComponents();

}  // namespace eng::ui
