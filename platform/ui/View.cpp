/*
 * Keeps the tree as raw parent and child pointers, which either side clears when it leaves.
 */
#include "platform/ui/View.h"

#include <algorithm>

View::~View() {
  RemoveFromSuperview();
  // The children outlive this view; nulling their parent pointers keeps them from reaching the
  // freed subview list.
  for (View* child : m_subviews) {
    child->m_superview = nullptr;
  }
}

void View::AddSubview(View& child) {
  // Removing first means that re-adding a child to the same parent moves it to the top instead of
  // listing it twice.
  child.RemoveFromSuperview();
  child.m_superview = this;
  m_subviews.push_back(&child);
}

void View::RemoveFromSuperview() {
  if (m_superview != nullptr) {
    std::erase(m_superview->m_subviews, this);
    m_superview = nullptr;
  }
}

void View::BringSubviewToFront(View& child) {
  if (child.m_superview == this) {
    std::erase(m_subviews, &child);
    m_subviews.push_back(&child);
  }
}

bool View::IsHiddenOnScreen() const {
  for (const View* view = this; view != nullptr; view = view->m_superview) {
    if (view->hidden) {
      return true;
    }
  }
  return false;
}
