#include <gtest/gtest.h>

#include <optional>

#include "SlowLookups.h"
#include "shell/BlockingRequest.h"

namespace {

// With a name server that takes its time, a request that times out returns at its time limit;
// its lookup ends later on its own.
TEST(BlockingRequestTest, ATimedOutRequestNeverWaitsForItsNameLookup) {
  const std::optional<SlowLookups> lookups = SlowLookups::Preloaded();
  if (!lookups) {
    EXPECT_EQ(RunThisTestWithSlowLookups(), 0);
    return;
  }
  const ScopedTransportOptions shortLimit(TransportOptions{200, ""});
  const HttpAnswer answer = SendBlocking({"GET", "https://slow-lookup.test/", {}, ""});
  EXPECT_EQ(answer.outcome, HttpAnswer::Outcome::kTimedOut);
  EXPECT_EQ(lookups->waiting(), 1) << "the request waited for the lookup";
  lookups->release();
  EXPECT_TRUE(lookups->await(0, 10));
}

}  // namespace
