#pragma once

#include <vector>

// The plain view objects that stand in for the platform's views: a frame in points, a hidden
// flag and a place in a tree of views. Nothing is drawn by them; whoever shows a view on the
// desktop reads its frame. A view owns none of its subviews; either side leaving the tree
// detaches it. Main thread only.

struct UiPoint {
  float x = 0.0f;
  float y = 0.0f;
};

struct UiRect {
  float x = 0.0f;
  float y = 0.0f;
  float w = 0.0f;
  float h = 0.0f;
  bool Contains(UiPoint p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
};

class View {
 public:
  View() = default;
  virtual ~View();
  View(const View&) = delete;
  View& operator=(const View&) = delete;

  UiRect frame;
  bool hidden = false;

  // Puts `child` on top of this view's subviews, taking it from its former parent.
  void AddSubview(View& child);
  void RemoveFromSuperview();
  // Moves `child`, one of the subviews, on top of the others.
  void BringSubviewToFront(View& child);
  View* Superview() const { return m_superview; }
  const std::vector<View*>& Subviews() const { return m_subviews; }
  // Hidden itself or below a hidden view.
  bool IsHiddenOnScreen() const;

 private:
  View* m_superview = nullptr;
  std::vector<View*> m_subviews;
};
