#pragma once

#include <string>

class AdPresentingController;

// A diagnostic screen that lists the four ad unit ids in a text view, which its toggle button
// shows and hides. Nothing in the game creates it; a developer reaches it through
// sharedInstance. Main thread only.
class AdUnitViewer {
 public:
  // The one viewer, created on first use over the shell's root view controller.
  static AdUnitViewer& sharedInstance();

  // Lays itself over `rootView`'s view (null: the shell's) with the ids filled in and the
  // text view hidden.
  explicit AdUnitViewer(AdPresentingController* rootView = nullptr);

  // The toggle button's action: shows the hidden ids, hides the shown ones.
  void OnToggleBtn();
  void Show() {}
  void Hide() {}

  // The layout the viewer was built from: one for 320-point phones, one for 768-point tablets.
  const std::string& nibName() const { return m_nibName; }
  AdPresentingController* rootView() const { return m_rootView; }
  bool isShowed() const { return m_isShowed; }
  bool textHidden() const { return m_textHidden; }
  const std::string& text() const { return m_text; }

 private:
  std::string m_nibName;
  AdPresentingController* m_rootView;
  bool m_isShowed = false;
  bool m_textHidden = true;
  std::string m_text;
};
