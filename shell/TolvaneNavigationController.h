#pragma once

#include "platform/ui/NavigationController.h"

// The navigation controller that the news button installs, with the game's root view
// controller at its root; the news pages are pushed onto it. Its bar is hidden while the game
// shows.
class TolvaneNavigationController : public NavigationController {
 public:
  using NavigationController::NavigationController;

  // Any of the four interface orientations.
  bool shouldAutorotateToInterfaceOrientation(int orientation) override {
    return IsInterfaceOrientation(orientation);
  }
  // Portrait only.
  int supportedInterfaceOrientations() const override { return 1 << kOrientationPortrait; }
};
