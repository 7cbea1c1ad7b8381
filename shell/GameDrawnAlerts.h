#pragma once

#include <map>

#include "platform/ui/AlertPresenter.h"

class CGS_Message;

// The alerts that no dialog could show, drawn by the game itself over its screens
// (CGS_Message) and answered there by a touch on a button. Not the presenter in use: the
// desktop's dialogs hand it the alerts they cannot show. Needs the game's screen stack.
// Main thread only.
class GameDrawnAlerts final : public AlertPresenter {
 public:
  GameDrawnAlerts() = default;
  ~GameDrawnAlerts() override;
  GameDrawnAlerts(const GameDrawnAlerts&) = delete;
  GameDrawnAlerts& operator=(const GameDrawnAlerts&) = delete;

  void Present(AlertView& alert) override;
  void Withdraw(AlertView& alert) override;

 private:
  std::map<AlertView*, CGS_Message*> m_shown;
};
