/*
 * Tests AdUnitViewer: the text listing the four ad units, the toggle button that shows and hides
 * it, the shared instance over the shell, and the layout chosen by screen size.
 * ScopedServiceSettings and ScopedDevice set the units and the device for a test's scope.
 */
#include <gtest/gtest.h>

#include "AdsTestSupport.h"
#include "shell/AdUnitViewer.h"
#include "shell/ShellPresentingController.h"

namespace {

TEST(AdUnitViewerTest, ListsTheFourUnitsInOrderAndTwoPressesShowThenHideThem) {
  ScopedServiceSettings settings(AdUnitSettings());
  FakePresenter root;
  AdUnitViewer viewer(&root);
  EXPECT_EQ(viewer.rootView(), &root);
  // The text gives each unit a title line, the unit on the next line, and a blank line between
  // entries.
  EXPECT_EQ(viewer.text(), "Phone banner unit\n" + kPhoneBannerUnit + "\n\nTablet banner unit\n" +
                               kTabletBannerUnit + "\n\nPhone interstitial unit\n" +
                               kPhoneInterstitialUnit + "\n\nTablet interstitial unit\n" +
                               kTabletInterstitialUnit + "\n");
  EXPECT_TRUE(viewer.textHidden());

  // Each press of the button flips both the shown state and the text's visibility.
  viewer.OnToggleBtn();
  EXPECT_TRUE(viewer.isShowed());
  EXPECT_FALSE(viewer.textHidden());
  viewer.OnToggleBtn();
  EXPECT_FALSE(viewer.isShowed());
  EXPECT_TRUE(viewer.textHidden());
}

// Show and Hide leave the text as it is: only the button shows and hides it.
TEST(AdUnitViewerTest, TheSharedViewerIsOneOverTheShellAndOnlyItsButtonShowsTheUnits) {
  AdUnitViewer& viewer = AdUnitViewer::sharedInstance();
  EXPECT_EQ(&AdUnitViewer::sharedInstance(), &viewer);
  EXPECT_EQ(viewer.rootView(), &ShellPresentingController());
  // The shared viewer outlives the test, so its state is recorded here and the second toggle puts
  // it back.
  const bool shown = viewer.isShowed();
  const bool textHidden = viewer.textHidden();
  viewer.Show();
  EXPECT_EQ(viewer.isShowed(), shown);
  EXPECT_EQ(viewer.textHidden(), textHidden);
  viewer.OnToggleBtn();
  viewer.Hide();
  EXPECT_NE(viewer.isShowed(), shown);
  EXPECT_NE(viewer.textHidden(), textHidden);
  viewer.OnToggleBtn();
}

TEST(AdUnitViewerTest, LayoutFollowsTheScreensShortSideAndMissingUnitsSaySo) {
  // No settings at all, so every unit is listed as "(not set)".
  ScopedServiceSettings none({});
  const std::pair<const char*, const char*> cases[] = {
      {"iphone", "AdUnitViewer320"}, {"iphone5", "AdUnitViewer320"}, {"ipad", "AdUnitViewer768"}};
  for (const auto& [device, nib] : cases) {
    SCOPED_TRACE(device);
    ScopedDevice scoped(device);
    FakePresenter root;
    const AdUnitViewer viewer(&root);
    EXPECT_EQ(viewer.nibName(), nib);
    EXPECT_NE(viewer.text().find("Phone banner unit\n(not set)\n"), std::string::npos);
  }
}

}  // namespace
