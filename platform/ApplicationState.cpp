/*
 * Holds the application state in one file-local variable, which is active until
 * SetApplicationState changes it.
 */
#include "platform/ApplicationState.h"

namespace {

ApplicationState g_applicationState = kApplicationActive;

}  // namespace

ApplicationState CurrentApplicationState() {
  return g_applicationState;
}

void SetApplicationState(ApplicationState state) {
  g_applicationState = state;
}
