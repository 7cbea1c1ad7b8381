#pragma once

#include "platform/ShellBridge.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/View.h"

class NavigationController;

// A screenful managed as one: its view, its navigation item and the answers to being shown.
// The view is "loaded" (ViewDidLoad) once, the first time it is needed.
class ViewController {
 public:
  ViewController() = default;
  virtual ~ViewController() = default;
  ViewController(const ViewController&) = delete;
  ViewController& operator=(const ViewController&) = delete;

  View& GetView() {
    LoadViewIfNeeded();
    return m_view;
  }
  bool IsViewLoaded() const { return m_viewLoaded; }
  void LoadViewIfNeeded() {
    if (!m_viewLoaded) {
      m_viewLoaded = true;
      ViewDidLoad();
    }
  }

  virtual void ViewDidLoad() {}
  virtual void ViewWillAppear(bool /*animated*/) {}
  virtual void ViewWillDisappear(bool /*animated*/) {}
  // The interface orientation (InterfaceOrientation) the controller is shown in.
  virtual int InterfaceOrientation() const { return m_orientation; }
  void SetInterfaceOrientation(int orientation) { m_orientation = orientation; }

  NavigationItem navigationItem;
  // The navigation controller whose stack holds this controller, or null.
  NavigationController* navigationController = nullptr;

 private:
  View m_view;
  bool m_viewLoaded = false;
  int m_orientation = kOrientationPortrait;
};
