/*
 * Checks how NotificationCenter delivers a posted name. An observer that gave a sender hears only
 * that sender's posts, and one that gave nullptr hears the name from anyone. Observers added or
 * removed while a post runs do not change who that post calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/NotificationCenter.h"

namespace {

TEST(NotificationCenterTest, AnObserverHearsItsNameFromItsSenderOrFromAny) {
  NotificationCenter center;
  // Only the addresses of a and b tell the two senders apart; their values play no part.
  const int a = 0, b = 0;
  std::vector<std::string> heard;
  center.Observe("ping", &a, [&](const Notification&) { heard.emplace_back("from a"); });
  center.Observe("ping", nullptr, [&](const Notification&) { heard.emplace_back("any"); });
  center.Observe("pong", nullptr, [&](const Notification&) { heard.emplace_back("pong"); });

  center.Post("ping", &a);
  center.Post("ping", &b);
  // A post with no sender reaches only the observers that asked for any sender.
  center.Post("ping");
  EXPECT_EQ(heard, (std::vector<std::string>{"from a", "any", "any", "any"}));
}

TEST(NotificationCenterTest, ObserversRemovedOrAddedDuringAPostAreNotCalledByIt) {
  NotificationCenter center;
  std::vector<std::string> heard;
  int second = 0;
  center.Observe("ping", nullptr, [&](const Notification&) {
    heard.emplace_back("first");
    center.RemoveObserver(second);
    center.Observe("ping", nullptr, [&](const Notification&) { heard.emplace_back("late"); });
  });
  // second is captured by reference, so the first observer removes the id that is stored here once
  // Observe returns.
  second =
      center.Observe("ping", nullptr, [&](const Notification&) { heard.emplace_back("second"); });

  center.Post("ping");
  EXPECT_EQ(heard, std::vector<std::string>{"first"});
  // Two observers are left: "first", and the "late" one added during the post, which that post did
  // not call.
  EXPECT_EQ(center.ObserverCount("ping"), 2);
  center.RemoveObserver(second);
  center.RemoveObserver(0);
  EXPECT_EQ(center.ObserverCount("ping"), 2) << "removing twice, or id 0, changes nothing";
}

TEST(NotificationCenterTest, AnObserverMayRemoveItselfWhileHearing) {
  NotificationCenter center;
  int calls = 0;
  int self = 0;
  // self is assigned after Observe returns but before any post, so the handler removes its own id.
  self = center.Observe("once", nullptr, [&](const Notification&) {
    ++calls;
    center.RemoveObserver(self);
  });
  center.Post("once");
  center.Post("once");
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(center.ObserverCount("once"), 0);
}

}  // namespace
