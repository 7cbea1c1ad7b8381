/*
 * Turns an AlertView into a CGS_Message screen pushed on the game's screen stack. m_shown maps
 * each alert to its screen, which stops the same alert from being presented twice and lets
 * Withdraw find the screen. Screens still shown when the presenter is destroyed are withdrawn
 * then.
 */
#include "shell/GameDrawnAlerts.h"

#include "platform/ui/AlertView.h"
#include "states/CGS_Message.h"
#include "states/CStateManager.h"

namespace {

// The canvas holds about this many characters of the game's font on a line of the message.
constexpr std::size_t kMessageLineWidth = 40;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // Using "<=" keeps a trailing empty line: "a\nb\n" gives "a", "b" and "". Empty text gives one
  // empty line.
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

}  // namespace

GameDrawnAlerts::~GameDrawnAlerts() {
  for (const auto& [alert, screen] : m_shown) {
    screen->Withdraw();
  }
}

void GameDrawnAlerts::Present(AlertView& alert) {
  if (m_shown.contains(&alert)) {
    return;
  }
  auto* const screen =
      new CGS_Message(alert.Title(), Lines(WrapLines(alert.Message(), kMessageLineWidth)),
                      alert.ButtonTitles(), [this, &alert](int index) {
                        // Forgotten before the press is reported. A negative index closes the
                        // screen without pressing anything.
                        m_shown.erase(&alert);
                        if (index >= 0) {
                          PressAndReport(alert, index);
                        }
                      });
  m_shown[&alert] = screen;
  g_stateManager->Push(screen);
}

void GameDrawnAlerts::Withdraw(AlertView& alert) {
  const auto shown = m_shown.find(&alert);
  if (shown != m_shown.end()) {
    CGS_Message* const screen = shown->second;
    // The entry is removed before the screen is withdrawn, so nothing still maps to the closing
    // screen.
    m_shown.erase(shown);
    screen->Withdraw();
  }
}
