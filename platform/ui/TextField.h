#pragma once

#include <functional>
#include <string>
#include <utility>

// A one-line text field inside an alert (AlertView owns it). It draws nothing on the
// desktop; tests type into it and press its keys. The owner of the alert answers the
// editing questions through the handlers; an unset handler answers yes. Main thread only.
class TextField {
 public:
  enum class ReturnKey { kDefault, kNext, kSend };

  TextField(std::string label, bool secure) : m_label(std::move(label)), m_secure(secure) {}

  const std::string& Label() const { return m_label; }
  // A secure field hides what is typed; its text is never printed.
  bool IsSecure() const { return m_secure; }
  const std::string& Text() const { return m_text; }
  // Both overwrite the text they replace, so that a password does not linger in memory.
  void SetText(std::string text);
  void Clear();

  ReturnKey GetReturnKey() const { return m_returnKey; }
  void SetReturnKey(ReturnKey key) { m_returnKey = key; }
  // With this set, the return key does nothing while the field is empty.
  void SetReturnKeyNeedsText(bool needsText) { m_returnKeyNeedsText = needsText; }

  std::function<bool(TextField&)> shouldBeginEditing;
  std::function<bool(TextField&)> shouldEndEditing;
  std::function<bool(TextField&)> shouldReturn;

  bool IsEditing() const { return m_editing; }
  // Starts editing (the keyboard comes up) when shouldBeginEditing agrees.
  void BecomeFirstResponder();
  // Ends editing when shouldEndEditing agrees.
  void ResignFirstResponder();
  // The person presses the return key.
  void PressReturn();

 private:
  std::string m_label;
  bool m_secure;
  std::string m_text;
  ReturnKey m_returnKey = ReturnKey::kDefault;
  bool m_returnKeyNeedsText = false;
  bool m_editing = false;
};
