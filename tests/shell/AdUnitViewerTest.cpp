#include <gtest/gtest.h>

#include "AdsTestSupport.h"
#include "shell/AdUnitViewer.h"

namespace {

TEST(AdUnitViewerTest, ListsTheFourUnitsInOrderAndTwoPressesShowThenHideThem) {
  ScopedServiceSettings settings(AdUnitSettings());
  FakePresenter root;
  AdUnitViewer viewer(&root);
  EXPECT_EQ(viewer.rootView(), &root);
  EXPECT_EQ(viewer.text(), "Phone banner unit\n" + kPhoneBannerUnit + "\n\nTablet banner unit\n" +
                               kTabletBannerUnit + "\n\nPhone interstitial unit\n" +
                               kPhoneInterstitialUnit + "\n\nTablet interstitial unit\n" +
                               kTabletInterstitialUnit + "\n");
  EXPECT_TRUE(viewer.textHidden());

  viewer.OnToggleBtn();
  EXPECT_TRUE(viewer.isShowed());
  EXPECT_FALSE(viewer.textHidden());
  viewer.OnToggleBtn();
  EXPECT_FALSE(viewer.isShowed());
  EXPECT_TRUE(viewer.textHidden());
}

TEST(AdUnitViewerTest, LayoutFollowsTheScreensShortSideAndMissingUnitsSaySo) {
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
