#pragma once

#include "platform/ui/MainScreen.h"
#include "platform/ui/View.h"

// A navigation bar: across the top of the main screen, as high as the platform draws one.
class NavigationBar : public View {
 public:
  static constexpr float kHeight = 44.0f;

  NavigationBar() { frame = UiRect{0.0f, 0.0f, MainScreenBounds().w, kHeight}; }
};
