#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "platform/ui/BrowserHandOff.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/WebView.h"

namespace {

class RecordingWebDelegate : public WebViewDelegate {
 public:
  std::vector<std::string> events;
  void WebViewDidStartLoad() override { events.push_back("start"); }
  void WebViewDidFinishLoad() override { events.push_back("finish"); }
  void WebViewDidFailLoad(const std::string&) override { events.push_back("fail"); }
};

class WebViewTest : public testing::Test {
 protected:
  WebViewTest() {
    server.Server().Get(R"(/(a|b|c))", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("<html/>", "text/html");
    });
    server.Server().Get("/gone",
                        [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
    server.Serve();
    webView.delegate = &delegate;
  }

  void Load(const std::string& path) {
    webView.LoadRequest(server.Url(path));
    ASSERT_TRUE(PumpUntilIdle(Http()));
  }

  LoopbackServer server;
  std::vector<std::string> handedOff;
  ScopedBrowserHandOff recording{[this](const std::string& url) { handedOff.push_back(url); }};
  RecordingWebDelegate delegate;
  WebView webView;
};

TEST_F(WebViewTest, FinishedLoadsEnterTheHistoryAndGoToTheBrowserFailedOnesDoNot) {
  Load("/a");
  Load("/gone");
  Load("/b");
  EXPECT_EQ(delegate.events,
            (std::vector<std::string>{"start", "finish", "start", "fail", "start", "finish"}));
  EXPECT_EQ(handedOff, (std::vector<std::string>{server.Url("/a"), server.Url("/b")}));
  EXPECT_EQ(webView.History(), (std::vector<std::string>{server.Url("/a"), server.Url("/b")}));
  EXPECT_EQ(webView.CurrentUrl(), server.Url("/b"));
}

TEST_F(WebViewTest, GoingBackThenLoadingDropsTheForwardHistory) {
  Load("/a");
  EXPECT_FALSE(webView.CanGoBack());
  Load("/b");
  ASSERT_TRUE(webView.CanGoBack());
  webView.GoBack();
  EXPECT_EQ(webView.CurrentUrl(), server.Url("/a"));
  EXPECT_FALSE(webView.CanGoBack());
  Load("/c");
  EXPECT_EQ(webView.History(), (std::vector<std::string>{server.Url("/a"), server.Url("/c")}));
  EXPECT_EQ(handedOff.size(), 3u) << "going back hands nothing over";
}

TEST_F(WebViewTest, ANewLoadOrBlankingDropsTheUnfinishedOneAndAGoneViewHearsNothing) {
  webView.LoadRequest(server.Url("/a"));
  webView.LoadRequest(server.Url("/b"));
  ASSERT_TRUE(PumpUntilIdle(Http()));
  EXPECT_EQ(webView.History(), std::vector<std::string>{server.Url("/b")});
  webView.LoadRequest(server.Url("/c"));
  webView.Blank();
  EXPECT_FALSE(webView.IsLoading());
  EXPECT_EQ(webView.CurrentUrl(), "");

  auto doomed = std::make_unique<WebView>();
  doomed->delegate = &delegate;
  doomed->LoadRequest(server.Url("/a"));
  doomed.reset();
  delegate.events.clear();
  ASSERT_TRUE(PumpUntilIdle(Http()));
  EXPECT_TRUE(delegate.events.empty());
}

TEST(NavigationControllerTest, TheBackButtonComesFromTheControllerBelowAndTheRootStays) {
  ViewController root;
  ViewController page;
  const BarButtonItem game{"Game", nullptr};
  NavigationController navigation(root);
  EXPECT_EQ(navigation.LeftButtonTitle(), "");
  EXPECT_FALSE(navigation.Pop(false));
  navigation.Push(page, true);
  EXPECT_EQ(navigation.LeftButtonTitle(), "Back");
  root.navigationItem.backBarButtonItem = &game;
  EXPECT_EQ(navigation.LeftButtonTitle(), "Game");
  int pressed = 0;
  const BarButtonItem left{"Left", [&pressed] { ++pressed; }};
  page.navigationItem.leftBarButtonItem = &left;
  navigation.PressLeftButton();
  EXPECT_EQ(pressed, 1);
  EXPECT_EQ(&navigation.Top(), &page);
  page.navigationItem.leftBarButtonItem = nullptr;
  navigation.PressLeftButton();
  EXPECT_EQ(&navigation.Top(), &root);
  EXPECT_EQ(page.navigationController, nullptr);
}

TEST(ViewTest, ViewsLeaveTheTreeWhicheverSideGoesFirst) {
  View parent;
  auto child = std::make_unique<View>();
  parent.AddSubview(*child);
  {
    View grandchild;
    child->AddSubview(grandchild);
    child->hidden = true;
    EXPECT_TRUE(grandchild.IsHiddenOnScreen());
  }
  EXPECT_TRUE(child->Subviews().empty());
  child.reset();
  EXPECT_TRUE(parent.Subviews().empty());
  auto orphan = std::make_unique<View>();
  {
    View shortLived;
    shortLived.AddSubview(*orphan);
  }
  EXPECT_EQ(orphan->Superview(), nullptr);
}

}  // namespace
