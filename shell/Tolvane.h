#pragma once

#include <memory>
#include <string>

#include "platform/ui/Badge.h"
#include "platform/ui/View.h"
#include "shell/NewsTolvane.h"
#include "shell/SubscribeViewController.h"
#include "shell/TolvaneNavigationController.h"
#include "shell/TolvaneView.h"

// The maker's news button: a small picture on the bottom edge of the game view with a red
// badge while there is unread news. A press pushes the news page onto the navigation
// controller that the button installs over the game's root view controller. The button is a
// view of the root view controller's view; on the desktop the shell draws it over the game's
// frame (Draw) and gives it the presses over it (HandlePress). Owned by the root view
// controller; main thread only.
class CFont;

class Tolvane : public View, public NewsTolvaneDelegate {
 public:
  // `position`: in the parent's points; `positionBage` 1 puts the badge at the bottom-right
  // corner, anything else at the top-right.
  Tolvane(ViewController& parent, UiPoint position, int positionBage);
  ~Tolvane() override;

  void viewLoad();
  // Centres the button on `p`.
  void setPosButton(UiPoint p);
  void setNewImage(const std::string& imageIPad, const std::string& imageIPhone);
  void changePositionBadge(int positionBage);
  void showButton() { hidden = false; }
  void hideButton() { hidden = true; }
  // The press of the button: pushes the news page, unless it is shown already.
  void ButtonPressed();
  void newsChanged() override;

  // A press at `point` (the parent's points): true when it hit the shown button, which then
  // acts on it.
  bool HandlePress(UiPoint point);
  // Draws the button and its badge over the frame drawn so far (GL context current).
  void Draw();

  TolvaneNavigationController& navigationController() { return *m_navigationController; }
  NavigationItem& rootNavigationItem() { return m_parent.navigationItem; }
  ViewController& parent() { return m_parent; }
  TolvaneView& tolvaneView() { return *m_tolvaneView; }
  const Badge& badge() const { return m_badge; }
  const View& imageButton() const { return m_imageButton; }
  const std::string& imageName() const { return m_imageName; }
  // What the application's icon would show as its badge number.
  int iconBadgeNumber() const { return m_iconBadgeNumber; }

 private:
  void SetImage(const std::string& name);
  void PlaceAgain();

  ViewController& m_parent;
  UiPoint m_pos;
  UiPoint m_shiftBadge;
  UiPoint m_sizeButton;
  int m_positionBage;
  std::string m_imageName;
  View m_imageButton;
  Badge m_badge;
  std::unique_ptr<TolvaneView> m_tolvaneView;
  std::unique_ptr<SubscribeViewController> m_subscribeView;
  std::unique_ptr<CFont> m_badgeFont;  // made at the first draw, in the GL context
  // Last, so that it goes first and lets go of the pages before they go.
  std::unique_ptr<TolvaneNavigationController> m_navigationController;
  int m_iconBadgeNumber = 0;
};
