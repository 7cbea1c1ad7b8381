/*
 * Holds non-owning pointers for the stack and a separate list of the controllers pushed with
 * PushOwned. Each controller on the stack points back here, which lets its destructor leave the
 * stack. Push and Pop call ViewWillDisappear on the old top before the stack changes and
 * ViewWillAppear on the new top after.
 */
#include "platform/ui/NavigationController.h"

#include <algorithm>
#include <utility>

NavigationController::NavigationController(ViewController& root) {
  root.navigationController = this;
  m_stack.push_back(&root);
}

NavigationController::~NavigationController() {
  // The back-pointers are cleared here, before m_owned is destroyed, so owned controllers do not
  // call back into this object.
  for (ViewController* controller : m_stack) {
    controller->navigationController = nullptr;
  }
}

void NavigationController::Push(ViewController& controller, bool animated) {
  controller.navigationController = this;
  controller.LoadViewIfNeeded();
  Top().ViewWillDisappear(animated);
  m_stack.push_back(&controller);
  controller.ViewWillAppear(animated);
}

void NavigationController::PushOwned(std::unique_ptr<ViewController> controller, bool animated) {
  ViewController& pushed = *controller;
  m_owned.push_back(std::move(controller));
  Push(pushed, animated);
}

bool NavigationController::Pop(bool animated) {
  if (m_stack.size() < 2) {
    return false;
  }
  ViewController* const popped = m_stack.back();
  popped->ViewWillDisappear(animated);
  m_stack.pop_back();
  // Cleared before erase_if may destroy an owned controller, so its destructor does not touch the
  // stack.
  popped->navigationController = nullptr;
  Top().ViewWillAppear(animated);
  std::erase_if(m_owned, [popped](const auto& owned) { return owned.get() == popped; });
  return true;
}

std::string NavigationController::LeftButtonTitle() const {
  if (const BarButtonItem* left = Top().navigationItem.leftBarButtonItem) {
    return left->title;
  }
  if (m_stack.size() < 2) {
    return {};
  }
  // Example: with stack [A, B] and no left item on B, the title is that of A's back item, or
  // "Back" when A offers none.
  const BarButtonItem* back = m_stack[m_stack.size() - 2]->navigationItem.backBarButtonItem;
  return back != nullptr ? back->title : "Back";
}

void NavigationController::PressLeftButton() {
  if (const BarButtonItem* left = Top().navigationItem.leftBarButtonItem) {
    left->Press();
    return;
  }
  Pop(true);
}
