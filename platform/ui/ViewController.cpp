/*
 * Destruction takes the controller off the stack its back-pointer names.
 */
#include "platform/ui/ViewController.h"

#include "platform/ui/NavigationController.h"

ViewController::~ViewController() {
  if (navigationController != nullptr) {
    navigationController->ControllerGone(*this);
  }
}
