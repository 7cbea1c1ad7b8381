#include "platform/ui/AlertView.h"

#include <cstdio>

#include "platform/ui/AlertPresenter.h"

namespace {

// The message on one line: its line breaks become spaces, and spaces at its ends go.
std::string OneLine(const std::string& text) {
  std::string line;
  for (const char c : text) {
    line += (c == '\n' || c == '\r') ? ' ' : c;
  }
  const std::size_t first = line.find_first_not_of(' ');
  if (first == std::string::npos) {
    return {};
  }
  return line.substr(first, line.find_last_not_of(' ') - first + 1);
}

}  // namespace

AlertView::AlertView(std::string title, std::string message, std::vector<std::string> buttonTitles,
                     DismissHandler onDismiss)
    : m_title(std::move(title)),
      m_message(std::move(message)),
      m_buttonTitles(std::move(buttonTitles)),
      m_onDismiss(std::move(onDismiss)) {}

AlertView::~AlertView() {
  if (AlertPresenter* presenter = CurrentAlertPresenter()) {
    presenter->Withdraw(*this);
  }
}

TextField& AlertView::AddTextField(std::string label, bool secure) {
  m_fields.push_back(std::make_unique<TextField>(std::move(label), secure));
  return *m_fields.back();
}

void AlertView::Show() {
  if (m_willPresent) {
    m_willPresent(*this);
  }
  m_visible = true;
  const std::string message = OneLine(m_message);
  if (message.empty()) {
    std::printf("alert: %s\n", m_title.c_str());
  } else {
    std::printf("alert: %s: %s\n", m_title.c_str(), message.c_str());
  }
  AlertPresenter* const presenter = CurrentAlertPresenter();
  if (presenter != nullptr && AnsweredByButton()) {
    presenter->Present(*this);
  }
}

void AlertView::Dismiss(int buttonIndex) {
  if (!m_visible) {
    return;
  }
  m_visible = false;
  if (AlertPresenter* presenter = CurrentAlertPresenter()) {
    presenter->Withdraw(*this);
  }
  // The handler may show this alert again or replace its own handler; it runs on a copy.
  const DismissHandler handler = m_onDismiss;
  if (handler) {
    handler(*this, buttonIndex);
  }
}

void AlertView::Press(int index) {
  if (index >= 0 && static_cast<std::size_t>(index) < m_buttonTitles.size()) {
    Dismiss(index);
  }
}
