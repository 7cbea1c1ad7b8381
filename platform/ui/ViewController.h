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
  // Leaves the navigation stack it is on, so that the stack never holds a controller gone.
  virtual ~ViewController();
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
  // The view was let go of to free memory.
  virtual void ViewDidUnload() {}
  // Memory is short.
  virtual void DidReceiveMemoryWarning() {}
  // The interface orientation (InterfaceOrientation) the controller is shown in.
  virtual int InterfaceOrientation() const { return m_orientation; }
  void SetInterfaceOrientation(int orientation) { m_orientation = orientation; }

  // The orientations the controller may be shown in: a controller that says nothing else is
  // shown upright only.
  virtual bool shouldAutorotateToInterfaceOrientation(int orientation) {
    return orientation == kOrientationPortrait;
  }
  // As a mask of (1 << orientation).
  virtual int supportedInterfaceOrientations() const { return 1 << kOrientationPortrait; }
  virtual bool shouldAutorotate() const { return true; }
  virtual int preferredInterfaceOrientationForPresentation() { return InterfaceOrientation(); }

  NavigationItem navigationItem;
  // The navigation controller whose stack holds this controller, or null.
  NavigationController* navigationController = nullptr;

 private:
  View m_view;
  bool m_viewLoaded = false;
  int m_orientation = kOrientationPortrait;
};
