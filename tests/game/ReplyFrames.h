#pragma once

#include <functional>

// Steps frames, as a person waits, until the computer's reply has landed: the board no longer
// has the computer to move (or the game is over). The search runs on the engine's thread, so
// its length in frames depends on the machine; a test waits for the reply this way and never
// sleeps. False when it has not landed after a minute, which only a fault explains.
[[nodiscard]] bool StepFramesUntilReply(const std::function<void()>& frame);
