/*
 * Builds a diagnostic viewer whose layout name comes from the screen's shorter side and whose text
 * lists the four ad unit ids from the settings. Its toggle flips two flags that always stay
 * opposite.
 */
#include "shell/AdUnitViewer.h"

#include <cstdio>

#include "platform/DeviceProfile.h"
#include "shell/AdUnits.h"
#include "shell/ShellPresentingController.h"

namespace {

std::string Section(const char* heading, const std::string& unit) {
  return std::string(heading) + "\n" + (unit.empty() ? "(not set)" : unit) + "\n";
}

}  // namespace

AdUnitViewer& AdUnitViewer::sharedInstance() {
  static AdUnitViewer viewer;
  return viewer;
}

AdUnitViewer::AdUnitViewer(AdPresentingController* rootView)
    : m_rootView(rootView != nullptr ? rootView : &ShellPresentingController()) {
  const DeviceProfile& device = CurrentDevice();
  // The shorter side picks the layout in either orientation: a 320 x 480 screen gives
  // "AdUnitViewer320".
  const int shortSide =
      device.widthPoints < device.heightPoints ? device.widthPoints : device.heightPoints;
  char nib[64];
  std::snprintf(nib, sizeof nib, "AdUnitViewer%.0f", static_cast<double>(shortSide));
  m_nibName = nib;
  Hide();
  const AdUnits units = AdUnits::FromSettings();
  m_text = Section("Phone banner unit", units.phoneBanner) + "\n" +
           Section("Tablet banner unit", units.tabletBanner) + "\n" +
           Section("Phone interstitial unit", units.phoneInterstitial) + "\n" +
           Section("Tablet interstitial unit", units.tabletInterstitial);
}

void AdUnitViewer::OnToggleBtn() {
  // textHidden takes the old shown flag, so it stays the opposite of isShowed after every toggle.
  const bool wasShowed = m_isShowed;
  m_isShowed = !m_isShowed;
  m_textHidden = wasShowed;
}
