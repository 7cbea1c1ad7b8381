/*
 * Tests how addresses are secured, how each redirect step is judged, and how HttpClient answers
 * real requests to a LoopbackServer. The pure functions are checked from tables of input and
 * expected output, where an empty expected address means refusal. The fixture's Fetch starts one
 * request, pumps the client until it is idle and returns what its completion handed over, so each
 * test sees the response as a caller would. Routes are registered on the server before Serve is
 * called.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <string>

#include "LoopbackServer.h"
#include "platform/HttpClient.h"

namespace {

TEST(HttpClientTest, AddressesAreSecuredExceptForTheLoopback) {
  using namespace std::string_literals;
  const struct {
    std::string url;
    std::string secured;
  } cases[] = {
      {"example.test/feed", "https://example.test/feed"},
      {"http://example.test/a?b=c", "https://example.test/a?b=c"},
      {"https://example.test", "https://example.test"},
      {"http://127.0.0.1:8080/x", "http://127.0.0.1:8080/x"},
      {"http://localhost/x", "http://localhost/x"},
      {"file:///etc/passwd", ""},
      {"ftp://example.test/", ""},
      {"http:///nohost", ""},
      // libcurl and xdg-open read up to a NUL: these would go to example.test in the clear.
      {"http://example.test\0@127.0.0.1/x"s, ""},
      {"http://example.test\0.127.0.0.1/x"s, ""},
      {"http://127.0.0.1/a\rHost: example.test", ""},
      {"https://example.test/a\tb", ""},
      {"https://example.test/a\x7f", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SecureUrl(c.url), c.secured) << c.url;
  }
}

class HttpClientServerTest : public testing::Test {
 protected:
  std::optional<HttpResponse> Fetch(HttpRequest request) {
    // Stays empty if the completion never ran, which the tests turn into a failed ASSERT_TRUE.
    std::optional<HttpResponse> answer;
    client.Start(request, [&answer](const HttpResponse& response) { answer = response; });
    PumpUntilIdle(client);
    return answer;
  }

  LoopbackServer server;
  // Declared after the server, so the language destroys it first.
  HttpClient client;
};

TEST_F(HttpClientServerTest, AnswersCarryStatusAndBodyAndOnly2xxSucceeds) {
  server.Server().Get("/ok", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("hello", "text/plain");
  });
  server.Server().Get("/missing", [](const httplib::Request&, httplib::Response& res) {
    res.status = 404;
    res.set_content("<error/>", "text/xml");
  });
  server.Server().Post("/post", [](const httplib::Request& req, httplib::Response& res) {
    res.set_content(req.method + " " + std::to_string(req.body.size()), "text/plain");
  });
  server.Serve();

  const auto ok = Fetch({"GET", server.Url("/ok")});
  ASSERT_TRUE(ok);
  EXPECT_TRUE(ok->Succeeded());
  EXPECT_EQ(ok->status, 200);
  EXPECT_EQ(ok->body, "hello");

  const auto missing = Fetch({"GET", server.Url("/missing")});
  ASSERT_TRUE(missing);
  EXPECT_FALSE(missing->Succeeded());
  EXPECT_EQ(missing->status, 404);

  // No body is sent, so the handler answers POST 0.
  const auto posted = Fetch({"POST", server.Url("/post")});
  ASSERT_TRUE(posted);
  EXPECT_EQ(posted->body, "POST 0");
}

TEST_F(HttpClientServerTest, ABodyOverTheCapIsAFailureWithNoBody) {
  server.Server().Get("/big", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(std::string(5000, 'x'), "text/plain");
  });
  server.Serve();
  HttpRequest request{"GET", server.Url("/big")};
  request.bodyCap = 4096;
  const auto answer = Fetch(request);
  ASSERT_TRUE(answer);
  EXPECT_FALSE(answer->Succeeded());
  EXPECT_TRUE(answer->body.empty());
  EXPECT_NE(answer->failure.find("larger than 4096"), std::string::npos) << answer->failure;
  // A cap equal to the body's 5000 bytes is enough, so only a body larger than the cap fails.
  request.bodyCap = 5000;
  EXPECT_TRUE(Fetch(request)->Succeeded());
}

// A probe that needs only to know whether the page loads ends with its first bytes.
TEST_F(HttpClientServerTest, ABodyCutAtTheCapIsAWholeAnswerOfItsFirstBytes) {
  server.Server().Get("/big", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(std::string(5000, 'x') + "end", "text/plain");
  });
  server.Server().Get("/gone",
                      [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
  server.Serve();
  HttpRequest request{"GET", server.Url("/big")};
  request.bodyCap = 16;
  // With cutAtCap the 5003-byte body ends after 16 bytes and counts as a success. The /gone fetch
  // shows a 404 is still reported under the same settings.
  request.cutAtCap = true;
  const auto cut = Fetch(request);
  ASSERT_TRUE(cut);
  EXPECT_TRUE(cut->Succeeded()) << cut->failure;
  EXPECT_EQ(cut->body, std::string(16, 'x'));
  request.url = server.Url("/gone");
  EXPECT_EQ(Fetch(request)->status, 404);
}

// A feed that moved (a site adding a slash or a file name) is followed on plain http, within
// the loopback; a form answered with "found" is fetched, not sent again; a loop ends.
TEST_F(HttpClientServerTest, RedirectsAreFollowedStepByStep) {
  // Atomic because the handlers run on the server's thread while the test reads the count.
  std::atomic<int> loops{0};
  server.Server().Get("/feed", [this](const httplib::Request&, httplib::Response& res) {
    res.set_redirect(server.Url("/feed/"), 301);
  });
  server.Server().Get("/feed/", [](const httplib::Request&, httplib::Response& res) {
    res.status = 302;
    res.set_header("Location", "/feed.xml");  // relative to the page that moved
  });
  server.Server().Get("/feed.xml", [](const httplib::Request& req, httplib::Response& res) {
    res.set_content(req.method + " feed", "text/xml");
  });
  server.Server().Post("/form", [](const httplib::Request&, httplib::Response& res) {
    // Answered with 302, the POST is followed by a GET, as the expected body GET feed shows.
    res.set_redirect("/feed.xml", 302);
  });
  server.Server().Get("/loop", [&loops](const httplib::Request&, httplib::Response& res) {
    ++loops;
    res.set_redirect("/loop", 302);
  });
  server.Serve();

  const auto moved = Fetch({"GET", server.Url("/feed")});
  ASSERT_TRUE(moved);
  EXPECT_TRUE(moved->Succeeded()) << moved->failure;
  EXPECT_EQ(moved->status, 200);
  EXPECT_EQ(moved->body, "GET feed");

  const auto form = Fetch({"POST", server.Url("/form")});
  ASSERT_TRUE(form);
  EXPECT_EQ(form->body, "GET feed");

  const auto loop = Fetch({"GET", server.Url("/loop")});
  ASSERT_TRUE(loop);
  EXPECT_FALSE(loop->Succeeded());
  EXPECT_EQ(loop->body, "");
  EXPECT_EQ(loop->failure, "more than 5 redirects");
  // Six hits: the first request plus the five redirects followed. The redirect answered on the
  // sixth hit is the one refused.
  EXPECT_EQ(loops, 6);
}

// Only a step down to plain http is refused, since it would send the request in the clear;
// an address a redirect leads to is secured as any other.
TEST(HttpClientTest, RedirectStepsAreJudgedOneByOne) {
  using namespace std::string_literals;
  const std::string down =
      "a redirect from https to plain http was refused: it would go unencrypted";
  const std::string scheme = "a redirect to an address other than http or https was refused";
  const std::string control = "a redirect to an address holding a control byte was refused";
  // A step from http to another host over http is secured to https. A step from https to http is
  // refused even toward the loopback and with the scheme in capitals. The last case shows a
  // control byte is refused before the scheme is judged.
  const struct {
    std::string from;
    std::string to;
    std::string url;
    std::string refusal;
  } cases[] = {
      {"http://127.0.0.1:8080/feed", "http://127.0.0.1:8080/feed.xml",
       "http://127.0.0.1:8080/feed.xml", ""},
      {"http://127.0.0.1/a", "https://example.test/b", "https://example.test/b", ""},
      {"http://127.0.0.1/a", "http://example.test/b", "https://example.test/b", ""},
      {"https://example.test/feed", "https://example.test/feed.xml",
       "https://example.test/feed.xml", ""},
      {"https://example.test/feed", "http://example.test/feed.xml", "", down},
      {"https://example.test/feed", "HTTP://127.0.0.1/feed.xml", "", down},
      {"https://example.test/", "ftp://example.test/", "", scheme},
      {"http://127.0.0.1/", "file:///etc/passwd", "", scheme},
      {"http://127.0.0.1/", "mailto:someone@example.test", "", scheme},
      {"http://127.0.0.1/", "http://example.test\0@127.0.0.1/"s, "", control},
      {"http://127.0.0.1/", "http://127.0.0.1/\r\nSet-Cookie: a=b", "", control},
      {"http://127.0.0.1/", "https://example.test/\x7F", "", control},
      {"https://example.test/", "ftp://example.test/\t", "", control},
  };
  for (const auto& c : cases) {
    // Each step is judged only from the address it comes from and the one it leads to; a refused
    // step carries no url.
    const RedirectStep step = FollowRedirect(c.from, c.to);
    EXPECT_EQ(step.url, c.url) << c.from << " -> " << c.to;
    EXPECT_EQ(step.refusal, c.refusal) << c.from << " -> " << c.to;
  }
}

TEST_F(HttpClientServerTest, ASilentServerTimesOutAndADroppedOneFails) {
  std::atomic<bool> release{false};
  server.Server().Get("/silent", [&release](const httplib::Request&, httplib::Response& res) {
    // Polls every 5 ms, so setting release after the time-out lets the handler finish instead of
    // holding the server's thread.
    while (!release) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    res.set_content("late", "text/plain");
  });
  server.Serve();
  HttpRequest request{"GET", server.Url("/silent")};
  request.timeoutSeconds = 0.2;
  const auto silent = Fetch(request);
  release = true;
  ASSERT_TRUE(silent);
  EXPECT_EQ(silent->failure, "timed out");

  const std::string closedUrl = server.Url("/gone");
  // The address is taken before stopping, so the request goes to a port with no server; only a
  // non-empty failure is required.
  server.Stop();
  const auto dropped = Fetch({"GET", closedUrl});
  ASSERT_TRUE(dropped);
  EXPECT_FALSE(dropped->Succeeded());
  EXPECT_FALSE(dropped->failure.empty());
}

TEST_F(HttpClientServerTest, RefusedAddressesFailAtTheNextPumpAndCancelledRequestsNeverAnswer) {
  server.Server().Get("/ok", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("hello", "text/plain");
  });
  server.Serve();
  int refusedCalls = 0;
  client.Start({"GET", "file:///etc/passwd"}, [&refusedCalls](const HttpResponse& response) {
    ++refusedCalls;
    EXPECT_EQ(response.failure, "address refused");
  });
  // The refusal is delivered at the next pump, never from within Start, so the caller's state is
  // set up before the completion runs.
  EXPECT_EQ(refusedCalls, 0) << "a completion never runs inside Start";
  bool cancelledAnswered = false;
  const auto cancelled =
      client.Start({"GET", server.Url("/ok")},
                   [&cancelledAnswered](const HttpResponse&) { cancelledAnswered = true; });
  // Cancelled before any pump, so its completion must never run.
  client.Cancel(cancelled);
  // A completion may start the next request; it is served by a later pump.
  std::string chained;
  // This completion starts a further request, and PumpUntilIdle keeps pumping until that one is
  // answered too.
  client.Start({"GET", server.Url("/ok")}, [&](const HttpResponse&) {
    client.Start({"GET", server.Url("/ok")},
                 [&chained](const HttpResponse& response) { chained = response.body; });
  });
  PumpUntilIdle(client);
  // Exactly one call shows the refused request completed once.
  EXPECT_EQ(refusedCalls, 1);
  EXPECT_FALSE(cancelledAnswered);
  EXPECT_EQ(chained, "hello");
}

}  // namespace
