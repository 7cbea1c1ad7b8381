#pragma once

#include <functional>

// Steps frames, as a person waits, until the computer's reply has landed: the board no longer
// has the computer to move (or the game is over). The search runs on the engine's thread, so
// its length in frames depends on the machine; a test waits for the reply this way and never
// sleeps. False when it has not landed after five minutes, which only a fault explains: the
// engine's thread yields to the frames, and a sanitizer build on a busy machine can take a
// minute for a search of two seconds.
[[nodiscard]] bool StepFramesUntilReply(const std::function<void()>& frame);
