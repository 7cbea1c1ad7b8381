#pragma once

#include "platform/ui/ActivityIndicator.h"

// The indicator of a page that starts or ends loading: shown and spinning while it loads.
inline void ShowLoading(ActivityIndicator& indicator, bool loading) {
  indicator.hidden = !loading;
  if (loading) {
    indicator.StartAnimating();
  } else {
    indicator.StopAnimating();
  }
}
