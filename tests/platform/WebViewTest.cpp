/*
 * Tests WebView. WebView hands each address to the browser at once through the hand-off hook,
 * fetches the page only to learn whether it loads, reports start, finish and fail to its delegate,
 * and keeps a history of finished loads. The fixture serves small pages at /a, /b and /c, a 404 at
 * /gone and a 64 MiB stream at /huge. Further tests cover the left button of NavigationController
 * and how views unlink from their tree when either side is destroyed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "platform/ui/BrowserHandOff.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/WebView.h"

namespace {

// Records the delegate's callbacks as strings, in the order they arrive.
class RecordingWebDelegate : public WebViewDelegate {
 public:
  std::vector<std::string> events;
  void WebViewDidStartLoad() override { events.push_back("start"); }
  void WebViewDidFinishLoad() override { events.push_back("finish"); }
  void WebViewDidFailLoad(const std::string&) override { events.push_back("fail"); }
};

// Far more than any page the game would ever fetch whole.
constexpr size_t kHugePageBytes = size_t{64} << 20;

class WebViewTest : public testing::Test {
 protected:
  WebViewTest() {
    server.Server().Get(R"(/(a|b|c))", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("<html/>", "text/html");
    });
    server.Server().Get("/gone",
                        [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
    // Streams x bytes in pieces of at most 4096 until the offset reaches kHugePageBytes. That
    // gives the test a page whose size is declared up front but never built in memory.
    server.Server().Get("/huge", [](const httplib::Request&, httplib::Response& res) {
      res.set_content_provider(
          kHugePageBytes, "text/html", [](size_t offset, size_t length, httplib::DataSink& sink) {
            const std::string chunk(std::min<size_t>(length, 4096), 'x');
            return offset < kHugePageBytes && sink.write(chunk.data(), chunk.size());
          });
    });
    // Serving starts only after every route is registered.
    server.Serve();
    webView.delegate = &delegate;
  }

  // A failed ASSERT inside this helper returns only from Load; the calling test goes on.
  void Load(const std::string& path) {
    webView.LoadRequest(server.Url(path));
    ASSERT_TRUE(PumpUntilIdle(Http()));
  }

  // Members are destroyed in reverse order. webView goes first, before the delegate it points to
  // and the recording hook, and the server outlives both. handedOff must come before recording,
  // whose lambda pushes into it.
  LoopbackServer server;
  std::vector<std::string> handedOff;
  ScopedBrowserHandOff recording{[this](const std::string& url) { handedOff.push_back(url); }};
  RecordingWebDelegate delegate;
  WebView webView;
};

// The browser shows the page, and its own error when the page fails; the web view only learns
// whether it loads.
TEST_F(WebViewTest, EveryAddressGoesToTheBrowserAtOnceAndOnlyFinishedLoadsEnterTheHistory) {
  webView.LoadRequest(server.Url("/a"));
  // The hand-off happens inside LoadRequest, before any pumping.
  EXPECT_EQ(handedOff, std::vector<std::string>{server.Url("/a")}) << "before the load ends";
  ASSERT_TRUE(PumpUntilIdle(Http()));
  Load("/gone");
  Load("/b");
  EXPECT_EQ(delegate.events,
            (std::vector<std::string>{"start", "finish", "start", "fail", "start", "finish"}));
  EXPECT_EQ(handedOff,
            (std::vector<std::string>{server.Url("/a"), server.Url("/gone"), server.Url("/b")}));
  // /gone failed, so it is missing from the history even though it was handed off.
  EXPECT_EQ(webView.History(), (std::vector<std::string>{server.Url("/a"), server.Url("/b")}));
  EXPECT_EQ(webView.CurrentUrl(), server.Url("/b"));
}

// The browser downloads the page; the web view's own fetch stops after its first kilobyte,
// however large the page.
TEST_F(WebViewTest, APageLargerThanAnyFetchLoadsFromItsFirstBytes) {
  // Records each HTTP request started while it lives. The single request must have a body cap of
  // at most 1024 bytes and must have stopped at that cap.
  ScopedHttpRequestLog started;
  Load("/huge");
  EXPECT_EQ(delegate.events, (std::vector<std::string>{"start", "finish"}));
  EXPECT_EQ(handedOff, std::vector<std::string>{server.Url("/huge")});
  ASSERT_EQ(started.requests.size(), 1u);
  EXPECT_LE(started.requests[0].bodyCap, 1024u);
  EXPECT_TRUE(started.requests[0].cutAtCap);
}

TEST_F(WebViewTest, GoingBackThenLoadingDropsTheForwardHistory) {
  Load("/a");
  EXPECT_FALSE(webView.CanGoBack());
  Load("/b");
  ASSERT_TRUE(webView.CanGoBack());
  // GoBack moves the current entry back without handing anything to the browser. The next load
  // then replaces the forward entry /b with /c.
  webView.GoBack();
  EXPECT_EQ(webView.CurrentUrl(), server.Url("/a"));
  EXPECT_FALSE(webView.CanGoBack());
  Load("/c");
  EXPECT_EQ(webView.History(), (std::vector<std::string>{server.Url("/a"), server.Url("/c")}));
  EXPECT_EQ(handedOff.size(), 3u) << "going back hands nothing over";
}

TEST_F(WebViewTest, ANewLoadOrBlankingDropsTheUnfinishedOneAndAGoneViewHearsNothing) {
  webView.LoadRequest(server.Url("/a"));
  // The second load before any pumping drops the first, so only /b finishes and enters the
  // history.
  webView.LoadRequest(server.Url("/b"));
  ASSERT_TRUE(PumpUntilIdle(Http()));
  EXPECT_EQ(webView.History(), std::vector<std::string>{server.Url("/b")});
  webView.LoadRequest(server.Url("/c"));
  // Blanking cancels the /c load in flight and empties the current address.
  webView.Blank();
  EXPECT_FALSE(webView.IsLoading());
  EXPECT_EQ(webView.CurrentUrl(), "");

  auto doomed = std::make_unique<WebView>();
  doomed->delegate = &delegate;
  doomed->LoadRequest(server.Url("/a"));
  doomed.reset();
  // Events are cleared after the view is gone, so only callbacks that arrive later would be
  // counted; a destroyed view must deliver none.
  delegate.events.clear();
  ASSERT_TRUE(PumpUntilIdle(Http()));
  EXPECT_TRUE(delegate.events.empty());
}

TEST(NavigationControllerTest, TheBackButtonComesFromTheControllerBelowAndTheRootStays) {
  ViewController root;
  ViewController page;
  const BarButtonItem game{"Game", nullptr};
  NavigationController navigation(root);
  // With only the root, there is no left button and Pop refuses to remove the root.
  EXPECT_EQ(navigation.LeftButtonTitle(), "");
  EXPECT_FALSE(navigation.Pop(false));
  navigation.Push(page, true);
  // The default title is "Back"; setting the root's backBarButtonItem renames the button, because
  // the title comes from the controller below the top one.
  EXPECT_EQ(navigation.LeftButtonTitle(), "Back");
  root.navigationItem.backBarButtonItem = &game;
  EXPECT_EQ(navigation.LeftButtonTitle(), "Game");
  int pressed = 0;
  const BarButtonItem left{"Left", [&pressed] { ++pressed; }};
  page.navigationItem.leftBarButtonItem = &left;
  // The page's own left item takes the press: its action runs and nothing is popped.
  navigation.PressLeftButton();
  EXPECT_EQ(pressed, 1);
  EXPECT_EQ(&navigation.Top(), &page);
  page.navigationItem.leftBarButtonItem = nullptr;
  // Without a left item, the press pops the page, and the page's link to its controller is
  // cleared.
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
    // Hiding the child hides every view below it on screen.
    EXPECT_TRUE(grandchild.IsHiddenOnScreen());
  }
  // A destroyed subview removes itself from its superview, and a destroyed superview leaves its
  // subviews with no superview.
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
