/*
 * Gives the advertising code one process-wide controller whose orientation is read from the shell
 * bridge at every call.
 */
#include "shell/ShellPresentingController.h"

#include "platform/ShellBridge.h"

namespace {

class ShellRoot : public AdPresentingController {
 public:
  int interfaceOrientation() override { return Shell().interfaceOrientation(); }
};

}  // namespace

AdPresentingController& ShellPresentingController() {
  static ShellRoot root;
  return root;
}
