#pragma once

#include <functional>
#include <memory>

#include "platform/HeadlessGLSurface.h"
#include "platform/TemporaryFolder.h"

// The game as the shell runs it, headless on the tablet: the generated resources beside the
// program, a documents folder of its own (the player's settings are never touched), and a
// GL surface of the tablet's pixel size made before the game starts, as the shell makes it.
class HeadlessGame {
 public:
  HeadlessGame();
  ~HeadlessGame();
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  // False when no GL surface could be made (the reason is on the console).
  bool Ready() const { return m_surface != nullptr; }
  // From now until the game goes, every frame lasts a sixtieth of a second of the game's
  // time, however long it takes to draw.
  void UseFrameClock();
  // One frame of the game drawn whole, even when it equals the last one (what drawing a frame
  // costs), waiting for the picture, so the rasteriser's work counts.
  void Frame();
  // One frame as the shell runs it: drawn and presented only when it differs from the last
  // one; true then.
  bool ShellFrame();

 private:
  TemporaryFolder m_documents;
  std::unique_ptr<HeadlessGLSurface> m_surface;
  bool m_frameClock = false;
};

// Starts the game (InitGameEntry) and enters the board screen of a new game between two
// players, with both clocks running and both scores standing.
void EnterTwoPlayerBoard();

// What a run of frames cost, per frame.
struct FrameCost {
  double mainThreadMs = 0;  // CPU time of the main thread
  double processMs = 0;     // CPU time of every thread, the rasteriser's too
  double wallMs = 0;
  unsigned long long allocations = 0;  // in all the frames together
};

// Runs `frame` `frames` times and measures the run.
FrameCost MeasureFrames(int frames, const std::function<void()>& frame);

// Prints the figures, indented under a command's title line.
void PrintFrameCost(const FrameCost& cost);
