#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "../presentation/GLTestHarness.h"
#include "GameGlobalsSnapshot.h"
#include "engine/CMenuSprite.h"
#include "engine/CVector2.h"
#include "platform/RecordingShellBridge.h"
#include "platform/TemporaryFolder.h"
#include "states/CState.h"
#include "states/CStateManager.h"

// The game as the shell runs it, headless on one device: the generated resources, a
// documents folder of its own, a recording shell, recorded sound effects and a fresh
// program's globals. Start() runs the game's start-up and its first frame; every frame lasts
// a sixtieth of a second for the screens; touches are given in design-canvas pixels and each
// is followed by one frame. Everything is put back when the
// object goes.
class ScreenFlow {
 public:
  explicit ScreenFlow(const char* device = "ipad");
  ~ScreenFlow();
  ScreenFlow(const ScreenFlow&) = delete;
  ScreenFlow& operator=(const ScreenFlow&) = delete;

  bool Ready() const { return gl.Ready(); }
  // The start-up, then the first frame.
  void Start();
  // One frame; true when it was drawn, false when it equals the last one (not drawn).
  bool Frame();
  void Frames(int count);

  // One touch event in canvas pixels (origin bottom-left), then a frame.
  void Down(float x, float y);
  void Move(float x, float y);
  void Up(float x, float y);
  // Down, then up at the same place.
  void Tap(float x, float y);
  void Tap(const CVector2& canvasPoint) { Tap(canvasPoint.x, canvasPoint.y); }
  // A tap at the middle of a sprite's hit area, where it is drawn.
  void TapSprite(const CMenuSprite& sprite);
  // A tap on the picture laid out from that folder, where a tablet draws it.
  void TapFolder(const char* folder);
  // Picks up the piece on a square ("e2", as on the real board) and drops it on another.
  void Drag(const std::string& from, const std::string& to);
  // Frames until no piece glides any longer (a few seconds' worth at most).
  void FramesUntilLanded();
  // Frames until the computer's reply has landed (StepFramesUntilReply).
  void FramesUntilReply();
  // Frames while the engine's thread works (a hint), and one to take its answer. Bounded by
  // time, not by a count: a frame equal to the last one is not drawn and takes next to nothing.
  void FramesUntilTheEngineIsIdle();

  // The top screen as a T, or null when there is none or it is another kind.
  template <class T>
  T* Top() const {
    const std::vector<CState*>& stack = g_stateManager->Stack();
    return stack.empty() ? nullptr : dynamic_cast<T*>(stack.back());
  }
  size_t StackSize() const { return g_stateManager->Stack().size(); }

  // The shell calls so far, without the orientation questions that every touch asks.
  std::vector<std::string> ShellCalls() const;

  std::string ConfigText() const;
  // Writes "config.cfg" into the documents folder before Start().
  void WriteConfig(const std::string& text) const;

  GameGlobalsSnapshot snapshot;  // first made, last restored
  TemporaryFolder documents;
  TemporaryFolder workFolder;  // the current folder, with a small engine table
  GLTestHarness gl;
  RecordingShellBridge shell;
  std::vector<int> sounds;  // the effects asked for, in order

 private:
  void Touch(int phase, float x, float y);

  ScopedShellBridge m_scopedShell;
  std::string m_previousDirectory;
  std::uintptr_t m_identity = 0;
  bool m_started = false;
};

// The middle of a sprite's hit area in canvas pixels.
CVector2 SpriteCentre(const CMenuSprite& sprite);

// The board as a text of 64 characters, rank 8 down to rank 1, files a to h: "PNBRQK" white,
// "pnbrqk" black, "." empty.
std::string BoardPicture();
