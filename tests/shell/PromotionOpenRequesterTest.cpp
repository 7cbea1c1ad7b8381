#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/NotificationCenter.h"
#include "platform/sdk/ScriptedPromotion.h"
#include "shell/PromotionOpenRequester.h"

namespace {

using Lines = std::vector<std::string>;

// The shared requester on a scripted promotion network, dropped after each test.
class PromotionOpenRequesterTest : public testing::Test {
 protected:
  ~PromotionOpenRequesterTest() override { PromotionOpenRequester::dropSharedRequester(); }

  ScriptedPromotion promotion;
  ScopedPackage<PromotionPackage> usePromotion{promotion};
};

TEST_F(PromotionOpenRequesterTest, CreationAndEveryActivationSendOneOpenRequest) {
  DefaultNotificationCenter().Post(kApplicationDidBecomeActive);
  EXPECT_TRUE(promotion.calls.empty()) << "no requester yet";

  PromotionOpenRequester* const requester =
      PromotionOpenRequester::createSharedRequesterWithToken("T1", "S1");
  ASSERT_NE(requester, nullptr);
  for (int activation = 0; activation < 3; ++activation) {
    DefaultNotificationCenter().Post(kApplicationDidBecomeActive);
  }
  EXPECT_EQ(promotion.calls, Lines(4, "open T1 S1"));
  EXPECT_EQ(PromotionOpenRequester::sharedRequester(), requester);
}

TEST_F(PromotionOpenRequesterTest, NoneIsCreatedWithoutTokenOrSecret) {
  const std::pair<const char*, const char*> cases[] = {{"", "S1"}, {"T1", ""}, {"", ""}};
  for (const auto& [token, secret] : cases) {
    SCOPED_TRACE(std::string(token) + "/" + secret);
    EXPECT_EQ(PromotionOpenRequester::createSharedRequesterWithToken(token, secret), nullptr);
    EXPECT_EQ(PromotionOpenRequester::sharedRequester(), nullptr);
  }
  DefaultNotificationCenter().Post(kApplicationDidBecomeActive);
  EXPECT_TRUE(promotion.calls.empty());
}

TEST_F(PromotionOpenRequesterTest, ASecondCreationReturnsTheFirstRequesterUnchanged) {
  PromotionOpenRequester* const first =
      PromotionOpenRequester::createSharedRequesterWithToken("T1", "S1");
  PromotionOpenRequester* const second =
      PromotionOpenRequester::createSharedRequesterWithToken("T2", "S2");
  EXPECT_EQ(second, first);
  EXPECT_EQ(second->token(), "T1");
  EXPECT_EQ(second->secret(), "S1");
  EXPECT_EQ(promotion.calls, Lines{"open T1 S1"});
}

TEST_F(PromotionOpenRequesterTest, AGoneRequesterNoLongerHearsActivations) {
  PromotionOpenRequester::createSharedRequesterWithToken("T1", "S1");
  PromotionOpenRequester::dropSharedRequester();
  DefaultNotificationCenter().Post(kApplicationDidBecomeActive);
  EXPECT_EQ(promotion.calls, Lines{"open T1 S1"});
  EXPECT_EQ(DefaultNotificationCenter().ObserverCount(kApplicationDidBecomeActive), 0);
}

// The shared requester lives to the end of the run and stops observing as the program ends,
// even when it is the first to use the notification centre. A fresh run of the program (which
// the "threadsafe" style starts for the child) has used nothing before.
TEST_F(PromotionOpenRequesterTest, ARequesterMadeBeforeAnyActivationLastsToTheEndOfTheRun) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        PromotionOpenRequester::createSharedRequesterWithToken("T1", "S1");
        std::exit(0);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
