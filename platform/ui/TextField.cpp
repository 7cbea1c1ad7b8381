/*
 * The editing flag changes only when the matching handler agrees. The return key can be held back
 * while the field is empty, and the old text is wiped before it is replaced.
 */
#include "platform/ui/TextField.h"

#include "platform/WipeString.h"

namespace {

bool Agrees(const std::function<bool(TextField&)>& handler, TextField& field) {
  return !handler || handler(field);
}

}  // namespace

void TextField::SetText(std::string text) {
  WipeString(m_text);
  m_text = std::move(text);
}

void TextField::Clear() {
  WipeString(m_text);
}

void TextField::BecomeFirstResponder() {
  if (!m_editing && Agrees(shouldBeginEditing, *this)) {
    m_editing = true;
  }
}

void TextField::ResignFirstResponder() {
  if (m_editing && Agrees(shouldEndEditing, *this)) {
    m_editing = false;
  }
}

void TextField::PressReturn() {
  if (m_returnKeyNeedsText && m_text.empty()) {
    return;
  }
  if (shouldReturn) {
    shouldReturn(*this);
  }
}
