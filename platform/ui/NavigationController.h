#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/NavigationBar.h"
#include "platform/ui/ViewController.h"

// A stack of view controllers under one navigation bar. The root is never popped. A controller
// pushed with PushOwned belongs to the stack until it is popped; others belong to their maker.
class NavigationController : public ViewController {
 public:
  explicit NavigationController(ViewController& root);
  ~NavigationController() override;

  void Push(ViewController& controller, bool animated);
  void PushOwned(std::unique_ptr<ViewController> controller, bool animated);
  // Pops the top controller unless it is the root; false when nothing was popped.
  bool Pop(bool animated);

  ViewController& Top() const { return *m_stack.back(); }
  const std::vector<ViewController*>& Stack() const { return m_stack; }

  bool IsNavigationBarHidden() const { return m_barHidden; }
  void SetNavigationBarHidden(bool hidden, bool /*animated*/) { m_barHidden = hidden; }

  // The bar's left button as a person sees it: the top controller's left item, else the back
  // button that the controller below offers ("Back" when it offers none), else nothing.
  std::string LeftButtonTitle() const;
  // A press on that button: the left item's action, or a pop.
  void PressLeftButton();

  NavigationBar navigationBar;

 private:
  friend class ViewController;
  // `controller`, on the stack, is being destroyed.
  void ControllerGone(ViewController& controller) { std::erase(m_stack, &controller); }

  std::vector<ViewController*> m_stack;
  std::vector<std::unique_ptr<ViewController>> m_owned;
  bool m_barHidden = false;
};
