#include <gtest/gtest.h>

#include <optional>

#include "SlowLookups.h"
#include "platform/HttpClient.h"

namespace {

HttpRequest SlowHostRequest(double timeoutSeconds = 30.0) {
  HttpRequest request;
  request.url = "https://slow-lookup.test/feed";
  request.timeoutSeconds = timeoutSeconds;
  return request;
}

// With a name server that takes its time, a request that is cancelled, times out, or whose
// client goes away lets go at once; its lookup ends later on its own. Every step checks that
// the lookup was still waiting when the client had let go of it.
TEST(HttpClientLookupTest, DroppingARequestNeverWaitsForItsNameLookup) {
  const std::optional<SlowLookups> lookups = SlowLookups::Preloaded();
  if (!lookups) {
    EXPECT_EQ(RunThisTestWithSlowLookups(), 0);
    return;
  }
  bool called = false;
  {
    HttpClient client;
    const auto id =
        client.Start(SlowHostRequest(), [&called](const HttpResponse&) { called = true; });
    client.Pump();
    ASSERT_TRUE(lookups->await(1, 10));
    client.Cancel(id);
    EXPECT_EQ(lookups->waiting(), 1) << "cancelling waited for the lookup";
    EXPECT_TRUE(client.Idle());

    std::optional<HttpResponse> timedOut;
    client.Start(SlowHostRequest(0.2), [&timedOut](const HttpResponse& r) { timedOut = r; });
    while (!timedOut) {
      client.Pump();
      client.Wait(20);
    }
    EXPECT_EQ(timedOut->failure, "timed out");
    EXPECT_EQ(lookups->waiting(), 2) << "the time-out waited for the lookup";

    client.Start(SlowHostRequest(), [&called](const HttpResponse&) { called = true; });
    client.Pump();
    ASSERT_TRUE(lookups->await(3, 10));
  }
  EXPECT_EQ(lookups->waiting(), 3) << "the client's end waited for the lookup";
  EXPECT_FALSE(called);
  lookups->release();
  EXPECT_TRUE(lookups->await(0, 10));
}

}  // namespace
