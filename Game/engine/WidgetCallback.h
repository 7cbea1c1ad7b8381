#pragma once

// What a widget calls when it is used: a plain function with the owner's context pointer.
// A button reports WidgetCallback<>, a check box WidgetCallback<bool> (its new state), a
// fold-out panel WidgetCallback<int> (1 open, 0 closed).
template <typename... Args>
struct WidgetCallback {
  void* context = nullptr;
  void (*function)(void* context, Args... args) = nullptr;

  // Calls the function when there is one.
  void operator()(Args... args) const {
    if (function != nullptr) {
      function(context, args...);
    }
  }
};
