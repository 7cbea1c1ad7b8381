#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameGlobalsSnapshot.h"
#include "engine/Sound.h"
#include "platform/TemporaryFolder.h"
#include "stilb/evaluation.h"
#include "stilb/searchparams.h"

// Every engine driver test works in documents and resource folders of its own, with a
// settings file that keeps the tables small, records the effects asked for, and leaves the
// game's globals and the shared engine records as it found them.
class EngineDriverTest : public testing::Test {
 protected:
  EngineDriverTest();
  ~EngineDriverTest() override;

  // Writes name (such as "book.txt" or "Stilb.ini") with text into the documents folder.
  void WriteDocument(const std::string& name, const std::string& text) const;
  // Writes name with text into the resource folder.
  void WriteResource(const std::string& name, const std::string& text) const;
  std::string DocumentsFolderPath() const { return m_documents.Path() + "/"; }
  std::string ConfigText() const;

  // Starts the opponent's engine as a board screen on a phone does.
  void StartGameEngine() const;

  // Makes moves given in the engine's orientation (White's side at the bottom) the way the
  // board does, in board orientation for the current g_playerW, each recorded in the saved
  // game until the game has finished. Expects every move to be accepted and returns the
  // notations that MakeUserMove gave.
  std::vector<std::string> PlayUserMoves(const std::vector<std::string>& engineMoves) const;

  std::vector<int> m_effects;

 private:
  GameGlobalsSnapshot m_globals;
  EvalWeights m_evalWeights = g_evalWeights;
  SearchParams m_searchParams = g_searchParams;
  PlaySoundReplacement m_previousPlaySound;
  TemporaryFolder m_documents;
  TemporaryFolder m_resources;
};

// The saved-game entries of moves given in the engine's orientation, as the board records
// them for the current g_playerW.
std::vector<UndoEntry> BoardEntries(const std::vector<std::string>& engineMoves);

// Lines of play in the engine's orientation.
extern const std::vector<std::string> kScholarsMate;       // White mates with Qxf7
extern const std::vector<std::string> kFoolsMate;          // Black mates with Qh4
extern const std::vector<std::string> kKnightsOutAndBack;  // start position reached twice more
