/*
 * Keeps the presenter in use in one file-level pointer; setting it returns the previous one so
 * callers can restore it.
 */
#include "platform/ui/AlertPresenter.h"

namespace {

AlertPresenter* g_alertPresenter = nullptr;

}  // namespace

AlertPresenter* CurrentAlertPresenter() {
  return g_alertPresenter;
}

AlertPresenter* SetAlertPresenter(AlertPresenter* presenter) {
  AlertPresenter* const previous = g_alertPresenter;
  g_alertPresenter = presenter;
  return previous;
}
