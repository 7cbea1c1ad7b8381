#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/TextField.h"

// A modal alert: a title, a message, a row of buttons and optional text fields. Show prints
// one line with the title and the message (never what a field holds); an alert that can be
// answered with a button also goes to the alert presenter in use (AlertPresenter.h), which
// on the desktop shows it as a dialog. Tests press the buttons. Whoever creates the alert
// owns it; the alert owns its fields. Main thread only.
class AlertView {
 public:
  // Called once the alert is gone, with the index of the pressed button (-1 when the code
  // dismissed it without one).
  using DismissHandler = std::function<void(AlertView&, int buttonIndex)>;
  // Called as Show starts to show the alert.
  using PresentHandler = std::function<void(AlertView&)>;

  AlertView(std::string title, std::string message, std::vector<std::string> buttonTitles,
            DismissHandler onDismiss = {});
  ~AlertView();
  AlertView(const AlertView&) = delete;
  AlertView& operator=(const AlertView&) = delete;

  const std::string& Title() const { return m_title; }
  const std::string& Message() const { return m_message; }
  const std::vector<std::string>& ButtonTitles() const { return m_buttonTitles; }

  // Adds a field below the message; the reference stays valid as long as the alert.
  TextField& AddTextField(std::string label, bool secure);
  std::size_t FieldCount() const { return m_fields.size(); }
  TextField& Field(std::size_t index) { return *m_fields.at(index); }

  // The vertical translation of the alert from its place, in points.
  float VerticalOffset() const { return m_verticalOffset; }
  void SetVerticalOffset(float points) { m_verticalOffset = points; }

  // Buttons and no text fields: a dialog can ask for the answer.
  bool AnsweredByButton() const { return !m_buttonTitles.empty() && m_fields.empty(); }

  void SetWillPresent(PresentHandler willPresent) { m_willPresent = std::move(willPresent); }

  bool IsVisible() const { return m_visible; }
  void Show();
  // Takes a visible alert down and tells the handler `buttonIndex`; a hidden one ignores it.
  void Dismiss(int buttonIndex);
  // The person presses button `index`: the alert goes away as Dismiss(index).
  void Press(int index);

 private:
  std::string m_title;
  std::string m_message;
  std::vector<std::string> m_buttonTitles;
  DismissHandler m_onDismiss;
  PresentHandler m_willPresent;
  std::vector<std::unique_ptr<TextField>> m_fields;
  float m_verticalOffset = 0.0f;
  bool m_visible = false;
};

// The person pressed button `index` of the alert: says so on the console and presses it.
void PressAndReport(AlertView& alert, int index);

// `text` broken at spaces into lines of at most `width` characters (UTF-8 code points): a
// dialog does not wrap its message itself. Its own line breaks stay; a longer word stands
// alone on its line.
std::string WrapLines(const std::string& text, std::size_t width);
