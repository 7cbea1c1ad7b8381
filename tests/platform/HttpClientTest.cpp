#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <string>

#include "LoopbackServer.h"
#include "platform/HttpClient.h"

namespace {

TEST(HttpClientTest, AddressesAreSecuredExceptForTheLoopback) {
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
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SecureUrl(c.url), c.secured) << c.url;
  }
}

class HttpClientServerTest : public testing::Test {
 protected:
  std::optional<HttpResponse> Fetch(HttpRequest request) {
    std::optional<HttpResponse> answer;
    client.Start(request, [&answer](const HttpResponse& response) { answer = response; });
    PumpUntilIdle(client);
    return answer;
  }

  LoopbackServer server;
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
  request.cutAtCap = true;
  const auto cut = Fetch(request);
  ASSERT_TRUE(cut);
  EXPECT_TRUE(cut->Succeeded()) << cut->failure;
  EXPECT_EQ(cut->body, std::string(16, 'x'));
  request.url = server.Url("/gone");
  EXPECT_EQ(Fetch(request)->status, 404);
}

// Followed, a redirect to plain HTTP would send the request's query in the clear.
TEST_F(HttpClientServerTest, ARedirectToPlainHttpIsRefusedAndNeverFollowed) {
  std::atomic<int> targetRequests{0};
  server.Server().Get("/moved", [this](const httplib::Request&, httplib::Response& res) {
    res.set_redirect(server.Url("/target"));
  });
  server.Server().Get("/target",
                      [&targetRequests](const httplib::Request&, httplib::Response& res) {
                        ++targetRequests;
                        res.set_content("followed", "text/plain");
                      });
  server.Serve();
  const auto answer = Fetch({"GET", server.Url("/moved")});
  ASSERT_TRUE(answer);
  EXPECT_FALSE(answer->Succeeded());
  EXPECT_FALSE(answer->failure.empty());
  EXPECT_EQ(answer->body, "");
  EXPECT_EQ(targetRequests, 0);
}

TEST_F(HttpClientServerTest, ASilentServerTimesOutAndADroppedOneFails) {
  std::atomic<bool> release{false};
  server.Server().Get("/silent", [&release](const httplib::Request&, httplib::Response& res) {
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
  EXPECT_EQ(refusedCalls, 0) << "a completion never runs inside Start";
  bool cancelledAnswered = false;
  const auto cancelled =
      client.Start({"GET", server.Url("/ok")},
                   [&cancelledAnswered](const HttpResponse&) { cancelledAnswered = true; });
  client.Cancel(cancelled);
  // A completion may start the next request; it is served by a later pump.
  std::string chained;
  client.Start({"GET", server.Url("/ok")}, [&](const HttpResponse&) {
    client.Start({"GET", server.Url("/ok")},
                 [&chained](const HttpResponse& response) { chained = response.body; });
  });
  PumpUntilIdle(client);
  EXPECT_EQ(refusedCalls, 1);
  EXPECT_FALSE(cancelledAnswered);
  EXPECT_EQ(chained, "hello");
}

}  // namespace
