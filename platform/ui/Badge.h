#pragma once

#include <string>

#include "platform/ui/View.h"

// The round red badge with a short white text (an unread count). `center` is in the points of
// its superview; whoever draws it sizes the circle to the text.
class Badge : public View {
 public:
  std::string text;
  UiPoint center;
};
