#pragma once

#include <functional>
#include <string>

// A button of a navigation bar: a title and what a press does (nothing without an action).
struct BarButtonItem {
  std::string title;
  std::function<void()> action;
  void Press() const {
    if (action) {
      action();
    }
  }
};

// What a view controller shows in the navigation bar while it is on top. None of the items
// is owned: their controllers keep them.
struct NavigationItem {
  const BarButtonItem* leftBarButtonItem = nullptr;
  const BarButtonItem* rightBarButtonItem = nullptr;
  // Offered by the bar as its back button while a controller pushed above this one is on top.
  const BarButtonItem* backBarButtonItem = nullptr;
};
