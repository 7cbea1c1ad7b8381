/*
 * Show runs the will-present handler, marks the alert visible, prints one console line and, for
 * alerts answered by a button, hands the alert to the current presenter. Dismiss, Press and the
 * destructor withdraw it from whichever presenter is current at that moment. WrapLines and its
 * code-point counter prepare message text for a dialog.
 */
#include "platform/ui/AlertView.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "platform/ui/AlertPresenter.h"

namespace {

// The message on one line: its line breaks become spaces, and spaces at its ends go.
std::string OneLine(const std::string& text) {
  std::string line;
  for (const char c : text) {
    line += (c == '\n' || c == '\r') ? ' ' : c;
  }
  // Example: "  Hi\nthere " becomes "  Hi there " and then "Hi there"; a message of only spaces
  // and line breaks gives an empty string, so Show prints the title alone.
  const std::size_t first = line.find_first_not_of(' ');
  if (first == std::string::npos) {
    return {};
  }
  return line.substr(first, line.find_last_not_of(' ') - first + 1);
}

// Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), so the two bytes of "é"
// count once.
std::size_t CodePoints(const std::string& text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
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
    // Withdraws whether or not the alert was ever presented or is still visible, so the presenter
    // also sees alerts it never received.
    presenter->Withdraw(*this);
  }
}

TextField& AlertView::AddTextField(std::string label, bool secure) {
  // Each field has its own allocation, so the returned reference survives later push_backs that
  // move the vector.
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
  // Cleared before withdrawing and calling the handler, so a second Dismiss is ignored and the
  // handler may show the alert again.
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
  // Out-of-range indices, negative ones included, do nothing.
  if (index >= 0 && static_cast<std::size_t>(index) < m_buttonTitles.size()) {
    Dismiss(index);
  }
}

void PressAndReport(AlertView& alert, int index) {
  // at throws for an index out of range before anything is printed, where Press alone would ignore
  // it.
  std::printf("alert: %s: \"%s\" pressed\n", alert.Title().c_str(),
              alert.ButtonTitles().at(static_cast<std::size_t>(index)).c_str());
  alert.Press(index);
}

std::string WrapLines(const std::string& text, std::size_t width) {
  std::istringstream paragraphs(text);
  std::string paragraph;
  std::string wrapped;
  bool firstLine = true;
  // Example with width 5: "ab cd ef" gives "ab cd" (2+1+2 = 5 fits) and "ef" (5+1+2 = 8 does not);
  // an empty paragraph becomes an empty line, and empty text gives an empty result.
  while (std::getline(paragraphs, paragraph, '\n')) {
    std::istringstream words(paragraph);
    std::string word;
    std::string line;
    std::size_t lineLength = 0;
    const auto endLine = [&] {
      wrapped += (firstLine ? "" : "\n") + line;
      firstLine = false;
      line.clear();
      lineLength = 0;
    };
    while (words >> word) {
      const std::size_t wordLength = CodePoints(word);
      if (lineLength > 0 && lineLength + 1 + wordLength > width) {
        endLine();
      }
      line += (lineLength > 0 ? " " : "") + word;
      lineLength += (lineLength > 0 ? 1 : 0) + wordLength;
    }
    endLine();
  }
  return wrapped;
}
