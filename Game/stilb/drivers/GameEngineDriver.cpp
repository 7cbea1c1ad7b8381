#include "stilb/drivers/GameEngineDriver.h"

#include <cstdio>
#include <ctime>
#include <vector>

#include "engine/Paths.h"
#include "engine/Sound.h"
#include "states/CLogList.h"
#include "states/Config.h"
#include "states/GameGlobals.h"
#include "states/UndoEntry.h"
#include "stilb/book.h"
#include "stilb/console.h"
#include "stilb/drivers/EngineCopy.h"
#include "stilb/gamehistory.h"
#include "stilb/gameresult.h"
#include "stilb/skill.h"
#include "stilb/strength.h"
#include "stilb/think.h"

Position g_pos;
Search g_search;

namespace {

// Every move of the game in g_pos, which keeps only the latest on its undo stack.
GameHistory g_gameHistory;

constexpr char kEngineName[] = "Stilb 10.2";
constexpr char kEngineDate[] = "30-June-2013";

// Two squares of a file letter and a rank digit each.
constexpr size_t kSquaresLength = 4;
constexpr size_t kPromotionIndex = 4;

// Mirrors one square: a file letter a..h becomes h..a, a rank digit 1..8 becomes 8..1. A
// file character outside a..h is left out and a rank character outside 1..8 becomes 9, so
// that such a text never names a move.
void AppendFlippedSquare(std::string& out, char file, char rank) {
  if (file >= 'a' && file <= 'h') {
    out += static_cast<char>('a' + ('h' - file));
  }
  out += (rank >= '1' && rank <= '8') ? static_cast<char>('1' + ('8' - rank)) : '9';
}

// Both players' moves are logged the same way: a move after which a king stands in check,
// mate included, ends in "+".
std::string WithCheckMark(const std::string& notation) {
  return (g_checkWhite || g_checkBlack) ? notation + "+" : notation;
}

// In a two-player game, whether the move just made was player 1's: player 1 has White
// when g_playerW, and the side that just moved is the one not to move now.
bool Player1HasJustMoved() {
  const bool whiteHasJustMoved = g_pos.m_side == BLACK;
  return whiteHasJustMoved == g_playerW;
}

// The book's folders as the last engine start named them; empty before the first start.
std::vector<std::string> s_bookFolders;

int WinnerResult(int byComputer) {
  if (g_twoPlayer) {
    return Player1HasJustMoved() ? kResultPlayer1Mates : kResultPlayer2Mates;
  }
  return byComputer == 1 ? kResultComputerMates : kResultPlayerMates;
}

// Makes a move of the game (engine orientation) in g_pos, as MakeTextMove.
bool MakeGameMove(const std::string& text, std::string& notation) {
  if (!MakeTextMove(g_pos, text, notation)) {
    return false;
  }
  g_gameHistory.Record(g_pos);
  return true;
}

}  // namespace

void InitGameEngine(const std::string& documentsPath, bool smallDevice) {
  // Without a documents folder only the shipped book is read: an empty folder would name
  // the current directory.
  s_bookFolders.clear();
  if (!documentsPath.empty()) {
    s_bookFolders.push_back(documentsPath);
  }
  s_bookFolders.push_back(ResourcePath());
  const IniMap settings = ReadEngineSettings();
  HighlightConsole(1);
  std::printf("\n%s (%s)\n\n", kEngineName, kEngineDate);
  HighlightConsole(0);
  RestartEngineCopy(g_search, g_pos, settings, smallDevice);
  g_gameHistory.Restart(g_pos);
  SetSearchStrength(g_search, StrengthLevelOfKnob(g_strength));
  SeedSkill(g_search, static_cast<uint64_t>(std::time(nullptr)));
}

std::string FlipMove(bool playerW, const std::string& text) {
  if (text.size() < kSquaresLength) {
    return {};
  }
  if (playerW) {
    return text;
  }
  std::string flipped;
  AppendFlippedSquare(flipped, text[0], text[1]);
  AppendFlippedSquare(flipped, text[2], text[3]);
  if (text.size() > kPromotionIndex) {
    flipped += text[kPromotionIndex];
  }
  return flipped;
}

int MakeUserMove(const std::string& text, std::string& san) {
  std::string notation;
  if (!MakeGameMove(FlipMove(g_playerW, text), notation)) {
    return 0;
  }
  UpdateGameStateAfterMove(0);
  san = WithCheckMark(notation);
  std::printf("notation my: %s\n", san.c_str());
  return 1;
}

void MakeComputerMove(std::string& text, std::string& san) {
  ApplyComputerMove(SearchComputerMove(g_pos), text, san);
}

void ReadOpeningBook() {
  if (!s_bookFolders.empty()) {
    LoadBookOnce(g_book, s_bookFolders);
  }
}

std::string SearchComputerMove(Position position) {
  ReadOpeningBook();
  std::string move;
  std::string notation;
  ThinkOpponentMove(move, g_search, position, notation);
  return move;
}

void ApplyComputerMove(const std::string& move, std::string& text, std::string& san) {
  std::string notation;
  if (!MakeGameMove(move, notation)) {
    // No move was made: there is nothing to judge, log or show.
    text.clear();
    return;
  }
  UpdateGameStateAfterMove(1);
  san = WithCheckMark(notation);
  g_moveLog.Add(san);
  text = FlipMove(g_playerW, move);
}

void TakeBackMove() {
  g_gameHistory.TakeBack(g_pos);
}

bool UpdateCheckFlags() {
  const bool inCheck = IsSideToMoveInCheck(g_pos) != 0;
  g_checkWhite = inCheck && g_pos.m_side == WHITE;
  g_checkBlack = inCheck && g_pos.m_side == BLACK;
  return inCheck;
}

int UpdateGameStateAfterMove(int byComputer) {
  const bool canMove = HasLegalMove(g_pos);
  // At mate too, so that the mating move is logged with "+" and the mated king shows check.
  const bool inCheck = UpdateCheckFlags();
  if (canMove) {
    if (inCheck) {
      PlaySound(kSoundCheck);
    }
    return 0;
  }
  // A finished game is not restored at the next start.
  EraseUndoEntries(g_undoList, g_undoList.begin());
  SaveConfig();
  g_gameFinished = true;
  g_gameResult = inCheck ? WinnerResult(byComputer) : kResultStalemate;
  std::printf("\nMate!!!\n");
  return 1;
}
