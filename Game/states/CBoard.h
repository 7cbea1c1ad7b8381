#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/CTimer.h"
#include "engine/CVector2.h"
#include "states/CPiece.h"
#include "states/UndoEntry.h"

struct TouchRecord;

// The board screen's own picture of the game: an 8 x 8 grid of pieces in the orientation in
// which the board is drawn, player 1 at the bottom. The engine judges every move; the board
// only carries out move texts the engine driver accepted or produced (board orientation,
// "e2e4", a fifth letter for a promotion), records them in g_undoList and glides pieces.
// One board for the whole process, g_board; the board screen drives it. Main thread only;
// the computer's search, which it starts, runs on the engine's thread.
class CBoard {
 public:
  CBoard();
  CBoard(const CBoard&) = delete;
  CBoard& operator=(const CBoard&) = delete;

  // Empties the grid and the selection for a new board screen; sets whose turn it is.
  void Reset();
  // Once a frame: a finished take-back, the clock or the computer's move, then the touches.
  void Update();

  // Moves the piece in the grid at once, capturing what stands on the target (or behind it,
  // for a pawn's en-passant capture); a promotion other than 0 becomes its type.
  void MovePiece(CPiece& piece, int32_t file, int32_t rank, int32_t promotionType);
  // Moves the piece in the grid at once without capturing: a take-back.
  void MovePieceBack(CPiece& piece, int32_t file, int32_t rank);
  // CPiece::kQueen when the move is a pawn's step onto its last rank, else 0.
  int32_t IsPromotion(int32_t fromFile, int32_t fromRank, int32_t toFile, int32_t toRank) const;
  // Appends the move's undo entry; called before the grid changes. A move is saved once it
  // is recorded whole (a castling with its rook's move), so that no save holds half a move.
  void RecordMove(const std::string& text, int32_t toFile, int32_t toRank, int32_t promotionType);
  void AppendToLastMove(const std::string& text);
  // When the king's move is a castling, moves the rook (gliding when animate) and records it.
  void MoveCastlingRook(const std::string& kingMove, bool animate);
  // The computer's reply, gliding; a fifth letter names the promotion piece. Its caller
  // saves it, with the time the computer took.
  void ApplyEngineMove(const std::string& text, int32_t promotionType);
  // A human's accepted move, placed at once with a knock, and saved.
  void PlaceHumanMove(const std::string& text, int32_t promotionType);
  // Rebuilds the position in the engine, on the board and in the move log from g_undoList.
  // A saved game that does not replay is dropped and the board shows the start.
  void ReplayUndoList();

  // Tries moveText, with the promotion piece's letter when promotionType is not 0, as the
  // human's move.
  void MakeHumanMove(int32_t promotionType);
  // Puts the held piece back on its square and forgets the selection.
  void ReleaseSelection();
  // Starts taking back the last move, when allowed.
  void Undo();
  // The computer's search is running (or its reply waits for its moment).
  bool ComputerThinking() const { return m_computerThinking; }
  // The computer's reply is not ready yet: its search runs, or the short pause before a reply
  // has yet to pass. False once the reply could land, also while nothing updates the board to
  // land it.
  bool ReplyStillComing() const;
  // Stops any search of the engine's thread and drops what it found. The computer, still to
  // move, searches again at the next update.
  void StopThinking();

  // Deletes every piece and creates the 32 of a new game, player 1's at the bottom.
  void CreateStartPieces();
  // The piece on board square (file, rank); null for an empty square or one off the board.
  CPiece* PieceAt(int32_t file, int32_t rank) const;
  // Puts the piece on its own square of the grid (a new piece enters this way).
  void Place(CPiece& piece);
  // Lands every gliding piece.
  void FinishAllMoves();

  std::string lastNotation;                // the last human move's notation, as the engine wrote it
  std::string engineNotation;              // the computer's last move's notation
  CPiece* selected = nullptr;              // the piece being dragged
  std::vector<std::vector<CPiece*>> grid;  // by file, then rank; null for an empty square
  int32_t selectedTouch = -1;              // pool index of the touch holding the selected piece
  CVector2 dragOrigin;                     // board-space position of that touch at pick-up
  bool engineToMove = false;               // one-player mode: the computer moves at the next update
  bool undoPending = false;                // a take-back glides; the moves left the game at once
  std::string moveText;                    // the human move being made
  bool player1ToMove = true;               // whose pieces may be picked up

 private:
  void Lift(CPiece& piece);
  // Marks the piece taken, and lets go of it when it is the one held.
  void Capture(CPiece& victim);
  // Makes a saved move, judged to replay, in the engine, on the board and in the move log.
  void ReplayEntry(const UndoEntry& entry);
  void FinishTakeBack();
  // Takes the last move off g_undoList, out of the engine and off the move log.
  UndoEntry TakeBackLastMove();
  // Glides the pieces of a move taken back to where they came from.
  void GlideBack(const UndoEntry& entry);
  // A take-back lets go of the held piece, and the finger that held it picks nothing up until
  // it is lifted: its release would drop the piece from where the take-back left it, and could
  // play the move just taken back once more.
  void LetGoOfHeldPiece();
  bool IsLetGoFinger(const TouchRecord& touch);
  void RunComputer();
  void StartComputerSearch();
  void ApplyComputerReply();
  bool ReplyReady() const;
  void PickUp();
  void HoldAndDrop();
  bool TakeBackAllowed() const;

  // The computer's search runs on the engine's thread (g_engineWorker) from StartComputerSearch
  // until RunComputer collects it; meanwhile m_computerMove is the engine thread's.
  bool m_computerThinking = false;
  std::string m_computerMove;  // in the engine's orientation; empty when it has none
  CTimer m_replyTimer;         // since the search began, on the game's clock
  // The player's move of a one-player take-back: already out of the game, its pieces glide
  // back once the computer's reply has landed.
  std::optional<UndoEntry> m_waitingGlideBack;
  // The finger whose piece a take-back let go of (pool index, -1 for none, and identity).
  int32_t m_letGoTouch = -1;
  std::uintptr_t m_letGoIdentity = 0;
  // The platform's touch that picked up the selected piece.
  std::uintptr_t m_heldIdentity = 0;
};

// The one board.
extern CBoard g_board;
// Every piece on the board screen, in the order they were created.
extern std::vector<std::unique_ptr<CPiece>> g_pieces;

// Board geometry in canvas pixels: the bottom-left corner of square (0, 0), and a square.
inline constexpr CVector2 g_boardOrigin{31.0f, 179.0f};
inline constexpr CVector2 g_squareSize{85.6f, 85.6f};

// The square under a board-space position: (x, y') with y' the touch's canvas height divided
// by the surface's height factor. False, with -1 in both, when it is off the board.
bool SquareAt(float x, float boardY, int32_t& file, int32_t& rank);
