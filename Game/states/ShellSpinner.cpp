/*
 * Tells the shell about changes only, and the destructor stops a spinner still shown.
 */
#include "states/ShellSpinner.h"

#include "platform/ShellBridge.h"

ShellSpinner::~ShellSpinner() {
  Show(false);
}

void ShellSpinner::Show(bool shown) {
  if (shown != m_shown) {
    m_shown = shown;
    Shell().animationSpinner(shown);
  }
}
