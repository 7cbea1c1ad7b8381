/*
 * Tests TouchQueue, which holds pushed TouchEvents and, on each DeliverTo with the count of frames
 * drawn, passes in order only those that count allows. A move or release waits until a frame has
 * been drawn since its touch's press was delivered. A press waits until a frame has been drawn
 * since the last release or cancellation was delivered. An event that waits holds every event
 * behind it, so order is kept. Each parameterised case is a script of Steps written in the compact
 * letter form that Events parses. After the last step the queue must be empty.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/TouchQueue.h"

namespace {

// Events written as a phase letter (b began, m moved, e ended, c cancelled) and the touch's
// identity: "b1 e1".
std::vector<TouchEvent> Events(const std::string& text) {
  std::vector<TouchEvent> events;
  std::istringstream words(text);
  std::string word;
  while (words >> word) {
    TouchEvent event;
    event.phase = word[0] == 'b'   ? TouchEventPhase::kBegan
                  : word[0] == 'm' ? TouchEventPhase::kMoved
                  : word[0] == 'e' ? TouchEventPhase::kEnded
                                   : TouchEventPhase::kCancelled;
    // Everything after the phase letter is the identity.
    event.touch.identity = std::stoul(word.substr(1));
    events.push_back(event);
  }
  return events;
}

std::string Text(const TouchEvent& event) {
  const char* const letters = "bmec";
  return letters[static_cast<int>(event.phase)] + std::to_string(event.touch.identity);
}

// Events pushed, then what one delivery before a frame hands on, with the frames drawn so far.
struct Step {
  const char* pushed;
  // The total of frames drawn when this step delivers, not a number added since the last step.
  long framesDrawn;
  const char* delivered;
};

struct QueueCase {
  const char* name;
  std::vector<Step> steps;
};

class TouchQueueTest : public ::testing::TestWithParam<QueueCase> {};

TEST_P(TouchQueueTest, AMoveOrReleaseWaitsForAFrameSinceItsPressAPressOneSinceTheLastReleaseAndTheOrderIsKept) {
  TouchQueue queue;
  for (const Step& step : GetParam().steps) {
    for (const TouchEvent& event : Events(step.pushed)) {
      queue.Push(event);
    }
    std::string delivered;
    queue.DeliverTo(
        [&](const TouchEvent& event) { delivered += (delivered.empty() ? "" : " ") + Text(event); },
        step.framesDrawn);
    EXPECT_EQ(delivered, step.delivered)
        << "pushed \"" << step.pushed << "\" with " << step.framesDrawn << " frames drawn";
  }
  // Each script ends only once every pushed event has been delivered.
  EXPECT_TRUE(queue.Empty());
}

// NoFrameDrawnYet: b1 is delivered when the count is already 4, so e1 waits for 5. The wait
// depends on the count when the press was delivered, not on zero. AnotherTouchsPressHoldsNothing:
// b2 is delivered at 1 together with e1, so m2 and e2 wait for 2. LaterEventsWaitBehindTheMove: b2
// goes at 2, a frame after e1, and c2 at 3.
INSTANTIATE_TEST_SUITE_P(
    Scripts, TouchQueueTest,
    ::testing::Values(
        QueueCase{"QuickClick", {{"b1 e1", 0, "b1"}, {"", 1, "e1"}}},
        QueueCase{"NoFrameDrawnYet", {{"b1 e1", 4, "b1"}, {"", 4, ""}, {"", 5, "e1"}}},
        QueueCase{"QuickDrag", {{"b1 m1 m1", 0, "b1"}, {"m1 e1", 1, "m1 m1 m1 e1"}}},
        QueueCase{"LaterEventsWaitBehindTheMove",
                  {{"b1 m1 e1 b2 c2", 0, "b1"}, {"", 1, "m1 e1"}, {"", 2, "b2"}, {"", 3, "c2"}}},
        QueueCase{"APressWaitsForAFrameSinceTheReleaseBeforeIt",
                  {{"b1", 0, "b1"}, {"m1 e1 b2 e2", 1, "m1 e1"}, {"", 1, ""}, {"", 2, "b2"},
                   {"", 3, "e2"}}},
        QueueCase{"APressWaitsForAFrameSinceTheCancellationBeforeIt",
                  {{"b1", 0, "b1"}, {"c1 b2", 1, "c1"}, {"", 2, "b2"}}},
        QueueCase{"APressLongAfterAReleaseGoesAtOnce",
                  {{"b1", 0, "b1"}, {"e1", 1, "e1"}, {"b2", 2, "b2"}}},
        QueueCase{"AReleaseOfAPressAFrameSawGoesAtOnce", {{"b1", 0, "b1"}, {"m1 e1", 1, "m1 e1"}}},
        QueueCase{"AnotherTouchsPressHoldsNothing",
                  {{"b1", 0, "b1"}, {"b2 e1 m2", 1, "b2 e1"}, {"e2", 1, ""}, {"", 2, "m2 e2"}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
