/*
 * Implements the folding panel. The header's callback reaches SetOpen through OnHeaderToggled and
 * sets the direction of travel. Each Update then moves the height toward 0 or the open height,
 * rebuilds the background quad and places every child by its distance below the open top edge, so
 * children ride the moving edge.
 */
#include "engine/CECheckList.h"

#include <algorithm>
#include <utility>

#include "engine/CImage.h"
#include "engine/Canvas.h"

CECheckList::CECheckList(const CVector2& position) : CEBase(position) {}

void CECheckList::SetHeader(std::unique_ptr<CECheck> header) {
  m_header = std::move(header);
  if (m_header == nullptr) {
    return;
  }
  // The callback carries this panel as its context, which OnHeaderToggled casts back.
  m_header->SetCallback({this, &CECheckList::OnHeaderToggled});
  m_open = m_header->IsChecked();
  m_direction = m_open ? 1 : -1;
  // SetChecked does not call the header's callback, so adopting its state reports nothing to this
  // panel's callback.
  m_header->SetChecked(m_open);
}

void CECheckList::OnHeaderToggled(void* panel, bool checked) {
  static_cast<CECheckList*>(panel)->SetOpen(checked ? 1 : 0);
}

void CECheckList::SetOpen(int state) {
  m_open = state == 1;
  m_direction = m_open ? 1 : -1;
  if (m_header != nullptr) {
    m_header->SetChecked(m_open);
  }
  m_callback(state);
}

CVector2 CECheckList::FromTop(const CVector2& openPosition) const {
  // Example: with the base line at y 100 and an open height of 300, a child opening at y 350 is
  // stored 50 below the top edge, and Update places it at 100 + m_height - 50.
  return CVector2(openPosition.x, m_position.y + m_openHeight - openPosition.y);
}

void CECheckList::AddChild(std::unique_ptr<CEBase> widget, const CVector2& openPosition) {
  m_children.push_back({std::move(widget), FromTop(openPosition), openPosition});
}

void CECheckList::SetBackground(CImage* image, float openHeight) {
  m_background = image;
  if (openHeight == 0 && image != nullptr) {
    m_openHeight = static_cast<float>(image->GetHeight());
  } else {
    m_openHeight = std::max(openHeight, 0.0f);
  }
  // Distances below the top depend on the open height, so the existing children are worked out
  // again.
  for (Child& child : m_children) {
    child.fromTop = FromTop(child.openPosition);
  }
  m_height = 0;
  m_open = false;
  m_direction = -1;
  if (m_header != nullptr) {
    m_header->SetChecked(false);
  }
}

// A panel without height counts as closed: its children never take touches.
bool CECheckList::IsFullyOpen() const {
  return m_openHeight > 0 && m_height == m_openHeight;
}

void CECheckList::Move(float dt) {
  if (m_direction == 0) {
    return;
  }
  // Example: closing with dt 0.016 lowers the height by 16 pixels; a step past 0 or the open
  // height is clamped and stops the motion.
  m_height += static_cast<float>(m_direction) * kSpeed * dt;
  if (m_height <= 0) {
    m_height = 0;
    m_direction = 0;
  } else if (m_height >= m_openHeight) {
    m_height = m_openHeight;
    m_direction = 0;
  }
}

// The top of the image stays at the panel's top edge: as the panel opens, more of the image
// shows below it.
void CECheckList::SetQuad() {
  const float width = static_cast<float>(m_background->GetWidth());
  m_quad.x = ToWorld(m_position.x - width / 2);
  m_quad.y = ToWorld(m_position.y);
  m_quad.w = ToWorld(width);
  m_quad.h = ToWorld(m_height);
  // The fraction of the picture shown follows the fraction of the open height reached; the guard
  // avoids dividing by zero.
  const float shown = m_openHeight > 0 ? m_height / m_openHeight : 0;
  m_quad.shown = {0, 0, width, shown * static_cast<float>(m_background->GetHeight())};
}

void CECheckList::Update(float dt) {
  Move(dt);
  if (m_background != nullptr) {
    SetQuad();
  }
  const bool fullyOpen = IsFullyOpen();
  for (Child& child : m_children) {
    child.widget->SetPosition(CVector2(child.fromTop.x, m_position.y + m_height - child.fromTop.y));
    if (fullyOpen) {
      child.widget->Update(dt);
    }
  }
  if (m_header != nullptr) {
    m_header->Update(dt);
  }
}

void CECheckList::Draw() {
  if (m_background != nullptr) {
    m_background->DrawAreaInRect(m_quad.x, m_quad.y, m_quad.w, m_quad.h, m_quad.shown);
  }
  for (const Child& child : m_children) {
    // Children that have sunk to or below the base line are hidden.
    if (child.widget->GetPosition().y > m_position.y) {
      child.widget->Draw();
    }
  }
  if (m_header != nullptr) {
    m_header->Draw();
  }
}
