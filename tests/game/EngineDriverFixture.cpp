/*
 * Sets up each engine driver test in temporary documents and resource folders and swaps the sound
 * hook for one that records effects into m_effects. The destructor undoes the setup: it restores
 * the previous hook, clears the folder paths, puts back the engine weights and search parameters
 * copied when the members were made, and empties the move log. PlayUserMoves turns each
 * engine-orientation move into board text with FlipMove, plays it through MakeUserMove and, while
 * the game is unfinished, records and saves it. BoardEntries builds the same entries without
 * playing them.
 */
#include "EngineDriverFixture.h"

#include "platform/Folders.h"
#include "states/CLogList.h"
#include "states/Config.h"
#include "states/GameGlobals.h"
#include "stilb/drivers/GameEngineDriver.h"

const std::vector<std::string> kScholarsMate = {"e2e4", "e7e5", "f1c4", "b8c6",
                                                "d1h5", "g8f6", "h5f7"};
const std::vector<std::string> kFoolsMate = {"f2f3", "e7e5", "g2g4", "d8h4"};
const std::vector<std::string> kKnightsOutAndBack = {"g1f3", "g8f6", "f3g1", "f6g8",
                                                     "g1f3", "g8f6", "f3g1", "f6g8"};

EngineDriverTest::EngineDriverTest() {
  SetDocumentsFolder(m_documents.Path());
  SetResourceFolder(m_resources.Path());
  // A small table keeps every engine start quick in the sanitizer build.
  WriteResource("Stilb.ini", "HashMB=1\n");
  // The hook captures this, so the destructor must put the previous hook back before m_effects is
  // gone.
  m_previousPlaySound = ReplacePlaySound([this](int effect) { m_effects.push_back(effect); });
  SetNoGamePlayedGlobals();
}

EngineDriverTest::~EngineDriverTest() {
  ReplacePlaySound(m_previousPlaySound);
  SetDocumentsFolder("");
  SetResourceFolder("");
  g_evalWeights = m_evalWeights;
  g_searchParams = m_searchParams;
  // The globals snapshot does not hold the move log, so it is emptied here.
  g_moveLog.Clear();
}

void EngineDriverTest::WriteDocument(const std::string& name, const std::string& text) const {
  m_documents.Write(name, text);
}

void EngineDriverTest::WriteResource(const std::string& name, const std::string& text) const {
  m_resources.Write(name, text);
}

std::string EngineDriverTest::ConfigText() const {
  return m_documents.Read(kConfigFileName);
}

void EngineDriverTest::StartGameEngine() const {
  InitGameEngine(DocumentsFolderPath(), true);
}

std::vector<std::string> EngineDriverTest::PlayUserMoves(
    const std::vector<std::string>& engineMoves) const {
  std::vector<std::string> notations;
  for (const std::string& move : engineMoves) {
    std::string san;
    const std::string boardText = FlipMove(g_playerW, move);
    EXPECT_EQ(MakeUserMove(boardText, san), 1) << move;
    notations.push_back(san);
    if (!g_gameFinished) {
      // A move that ends the game is not appended, so the list stays as MakeUserMove left it.
      g_undoList.push_back({boardText, -1, 0});
      SaveConfig();
    }
  }
  return notations;
}

std::vector<UndoEntry> BoardEntries(const std::vector<std::string>& engineMoves) {
  std::vector<UndoEntry> entries;
  for (const std::string& move : engineMoves) {
    entries.push_back({FlipMove(g_playerW, move), -1, 0});
  }
  return entries;
}
