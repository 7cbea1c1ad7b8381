#include "states/CBoard.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "engine/CTimer.h"
#include "engine/CTouchManager.h"
#include "engine/Sound.h"
#include "engine/SpriteList.h"
#include "platform/DeviceProfile.h"
#include "states/BoardMoveText.h"
#include "states/CGS_SelectPiece.h"
#include "states/CLogList.h"
#include "states/CStateManager.h"
#include "states/Config.h"
#include "states/GameGlobals.h"
#include "states/SavedGameReplay.h"
#include "states/UndoEntry.h"
#include "stilb/drivers/EngineWorker.h"
#include "stilb/drivers/GameEngineDriver.h"

CBoard g_board;
std::vector<std::unique_ptr<CPiece>> g_pieces;

namespace {

constexpr int32_t kBoardSize = 8;

// A frame longer than this (the program in the background, a stalled machine) adds only this
// much to a clock, in sixtieths of a second.
constexpr float kMaxClockTicks = 15.0f;

// The computer's reply never lands sooner than this after its search began (seconds on the
// game's clock), however fast the search: a move at once could not be followed.
constexpr double kMinimumReplyPause = 0.35;

// Where the board's touch area starts, in board-space canvas pixels above the screen's bottom:
// the tablet's board, the phone's (drawn under the phone transform), and how much higher it
// starts on a phone taller than 960 pixels.
constexpr float kTouchLeft = 43.0f;
constexpr float kTabletTouchBottom = 191.0f;
constexpr float kPhoneTouchBottom = 260.0f;
constexpr float kTallPhoneShift = 110.0f;
constexpr int kShortPhoneHeight = 960;

struct Squares {
  int32_t fromFile;
  int32_t fromRank;
  int32_t toFile;
  int32_t toRank;
};

bool OnBoard(int32_t file, int32_t rank) {
  return file >= 0 && file < kBoardSize && rank >= 0 && rank < kBoardSize;
}

Squares ReadSquares(const std::string& text, size_t first = 0) {
  if (text.size() < first + kMoveSquaresLength) {
    return {-1, -1, -1, -1};
  }
  return {FileFromText(text[first]), RankFromText(text[first + 1]), FileFromText(text[first + 2]),
          RankFromText(text[first + 3])};
}

// A king's move of two files is a castling: the rook goes with it.
bool IsCastling(const CPiece& piece, const Squares& squares) {
  return piece.type == CPiece::kKing && std::abs(squares.toFile - squares.fromFile) == 2;
}

// Brings back the piece that the move being taken back had captured.
void RestoreCaptured(const CPiece& mover, const UndoEntry& entry, const Squares& squares) {
  const int32_t otherSide = 1 - mover.side;
  if (entry.kill != -1) {
    g_pieces.push_back(
        std::make_unique<CPiece>(otherSide, entry.kill, squares.toFile, squares.toRank));
    return;
  }
  // An en-passant capture is recorded as taking nothing: a pawn's diagonal step onto an empty
  // square. The pawn it took stood beside the mover's origin, on the target's file.
  const bool diagonalPawnStep = mover.type == CPiece::kPawn &&
                                std::abs(squares.toFile - squares.fromFile) == 1 &&
                                std::abs(squares.toRank - squares.fromRank) == 1;
  if (diagonalPawnStep) {
    g_pieces.push_back(
        std::make_unique<CPiece>(otherSide, CPiece::kPawn, squares.toFile, squares.fromRank));
  }
}

// Adds the last frame's length to a clock that runs.
void AddFrameTime(float& clock) {
  // A clock set back gives a negative step, and NaN fails every comparison: neither counts.
  if (!(g_frameTicks > 0.0f)) {
    return;
  }
  clock += std::min(g_frameTicks, kMaxClockTicks) / 60.0f;
}

// The board-space position of a touch: its height divided by the surface's height factor, so
// that it is measured in the same units across and up, like the board drawn on every device.
CVector2 BoardSpace(const TouchRecord& touch) {
  return {touch.canvasX, touch.canvasY / SurfaceHeightFactor()};
}

}  // namespace

bool SquareAt(float x, float boardY, int32_t& file, int32_t& rank) {
  file = -1;
  rank = -1;
  const float shift =
      (g_framebufferHeight > kShortPhoneHeight && !g_isIPad) ? kTallPhoneShift : 0.0f;
  const float bottom = (CurrentDevice().isTablet ? kTabletTouchBottom : kPhoneTouchBottom) + shift;
  if (x > kTouchLeft && boardY > bottom) {
    file = static_cast<int32_t>((x - kTouchLeft) / g_squareSize.x);
    rank = static_cast<int32_t>((boardY - bottom) / g_squareSize.y);
  }
  if (!OnBoard(file, rank)) {
    file = -1;
    rank = -1;
    return false;
  }
  return true;
}

CBoard::CBoard() {
  Reset();
}

void CBoard::Reset() {
  grid.assign(kBoardSize, std::vector<CPiece*>(kBoardSize, nullptr));
  selected = nullptr;
  selectedTouch = -1;
  dragOrigin = CVector2();
  undoPending = false;
  if (g_twoPlayer) {
    engineToMove = false;
    player1ToMove = g_playerW;
  } else {
    engineToMove = !g_playerW;
    player1ToMove = true;
  }
  g_pieceMoving = false;
  m_waitingGlideBack.reset();
  m_letGoTouch = -1;
  m_computerThinking = false;
}

void CBoard::CreateStartPieces() {
  g_pieces.clear();
  const int32_t w = g_playerW ? 1 : 0;
  const int32_t backRank[kBoardSize] = {CPiece::kRook,
                                        CPiece::kKnight,
                                        CPiece::kBishop,
                                        w ? CPiece::kQueen : CPiece::kKing,
                                        w ? CPiece::kKing : CPiece::kQueen,
                                        CPiece::kBishop,
                                        CPiece::kKnight,
                                        CPiece::kRook};
  for (const int32_t side : {CPiece::kTopSide, CPiece::kBottomSide}) {
    const int32_t pawnRank = side == CPiece::kTopSide ? 6 : 1;
    const int32_t pieceRank = side == CPiece::kTopSide ? 7 : 0;
    for (int32_t file = 0; file < kBoardSize; ++file) {
      g_pieces.push_back(std::make_unique<CPiece>(side, CPiece::kPawn, file, pawnRank));
    }
    for (int32_t file = 0; file < kBoardSize; ++file) {
      g_pieces.push_back(std::make_unique<CPiece>(side, backRank[file], file, pieceRank));
    }
  }
}

CPiece* CBoard::PieceAt(int32_t file, int32_t rank) const {
  return OnBoard(file, rank) ? grid[file][rank] : nullptr;
}

void CBoard::Place(CPiece& piece) {
  if (OnBoard(piece.file, piece.rank) && PieceAt(piece.file, piece.rank) == nullptr) {
    grid[piece.file][piece.rank] = &piece;
  }
}

void CBoard::Lift(CPiece& piece) {
  if (PieceAt(piece.file, piece.rank) == &piece) {
    grid[piece.file][piece.rank] = nullptr;
  }
}

void CBoard::MovePiece(CPiece& piece, int32_t file, int32_t rank, int32_t promotionType) {
  if (!OnBoard(file, rank)) {
    return;
  }
  const int32_t fromFile = piece.file;
  const int32_t fromRank = piece.rank;
  Lift(piece);
  if (CPiece* const victim = grid[file][rank]) {
    Capture(*victim);
  } else if (piece.type == CPiece::kPawn && std::abs(file - fromFile) == 1 &&
             std::abs(rank - fromRank) == 1) {
    if (CPiece* const passed = PieceAt(file, fromRank)) {
      Capture(*passed);
      grid[file][fromRank] = nullptr;
    }
  }
  grid[file][rank] = &piece;
  piece.file = file;
  piece.rank = rank;
  if (promotionType != 0) {
    piece.type = promotionType;
  }
}

void CBoard::Capture(CPiece& victim) {
  victim.captured = 1;
  // The board screen deletes a captured piece at the end of the frame: a finger may hold it
  // while the computer's glide takes it, and must not hold it any longer.
  if (&victim == selected) {
    ReleaseSelection();
  }
}

void CBoard::MovePieceBack(CPiece& piece, int32_t file, int32_t rank) {
  if (!OnBoard(file, rank) || PieceAt(file, rank) != nullptr) {
    return;
  }
  Lift(piece);
  grid[file][rank] = &piece;
  piece.file = file;
  piece.rank = rank;
}

int32_t CBoard::IsPromotion(int32_t fromFile, int32_t fromRank, int32_t toFile,
                            int32_t toRank) const {
  const CPiece* const piece = PieceAt(fromFile, fromRank);
  if (piece == nullptr) {
    return 0;
  }
  const bool target = PieceAt(toFile, toRank) != nullptr;
  const bool straight = toFile == fromFile && !target;
  const bool diagonal = (toFile == fromFile - 1 || toFile == fromFile + 1) && target;
  if (!straight && !diagonal) {
    return 0;
  }
  const bool bottomPawnArrives = fromRank == 6 && toRank == 7 && piece->side == CPiece::kBottomSide;
  const bool topPawnArrives = fromRank == 1 && toRank == 0 && piece->side == CPiece::kTopSide;
  return piece->type == CPiece::kPawn && (bottomPawnArrives || topPawnArrives) ? CPiece::kQueen : 0;
}

void CBoard::RecordMove(const std::string& text, int32_t toFile, int32_t toRank,
                        int32_t promotionType) {
  if (g_gameFinished) {
    return;
  }
  const CPiece* const victim = PieceAt(toFile, toRank);
  g_undoList.push_back({text, victim != nullptr ? victim->type : -1, promotionType});
}

void CBoard::AppendToLastMove(const std::string& text) {
  if (g_gameFinished || g_undoList.empty()) {
    return;
  }
  g_undoList.back().hod += text;
}

void CBoard::MoveCastlingRook(const std::string& kingMove, bool animate) {
  const std::string rookMove = CastlingRookMove(g_playerW, kingMove);
  const Squares squares = ReadSquares(rookMove);
  CPiece* const rook = PieceAt(squares.fromFile, squares.fromRank);
  if (rook == nullptr) {
    return;
  }
  if (animate) {
    rook->StartMove(squares.toFile, squares.toRank, 0);
  } else {
    MovePiece(*rook, squares.toFile, squares.toRank, 0);
  }
  AppendToLastMove(rookMove);
}

void CBoard::ApplyEngineMove(const std::string& text, int32_t promotionType) {
  const Squares squares = ReadSquares(text);
  const int32_t named =
      text.size() > kMoveSquaresLength ? PromotionFromLetter(text[kMoveSquaresLength]) : 0;
  const int32_t promotion = named != 0 ? named : promotionType;
  CPiece* const piece = PieceAt(squares.fromFile, squares.fromRank);
  if (piece == nullptr) {
    return;
  }
  RecordMove(text, squares.toFile, squares.toRank, promotion);
  piece->StartMove(squares.toFile, squares.toRank, promotion);
  if (IsCastling(*piece, squares)) {
    MoveCastlingRook(text, true);
  }
}

void CBoard::PlaceHumanMove(const std::string& text, int32_t promotionType) {
  const Squares squares = ReadSquares(text);
  CPiece* const piece = PieceAt(squares.fromFile, squares.fromRank);
  if (piece == nullptr) {
    return;
  }
  RecordMove(text, squares.toFile, squares.toRank, promotionType);
  MovePiece(*piece, squares.toFile, squares.toRank, promotionType);
  if (IsCastling(*piece, squares)) {
    MoveCastlingRook(text, false);
  }
  if (!g_gameFinished) {
    SaveConfig();
    PlaySound(kSoundKnock);
  }
}

void CBoard::ReplayEntry(const UndoEntry& entry) {
  std::string notation;
  MakeUserMove(entry.hod.substr(0, kMoveSquaresLength) + PromotionLetter(entry.queen), notation);
  g_moveLog.Add(notation);
  const Squares squares = ReadSquares(entry.hod);
  if (CPiece* const piece = PieceAt(squares.fromFile, squares.fromRank)) {
    MovePiece(*piece, squares.toFile, squares.toRank, entry.queen);
  }
  if (entry.hod.size() == kCastlingEntryLength) {
    const Squares rook = ReadSquares(entry.hod, kMoveSquaresLength);
    if (CPiece* const rookPiece = PieceAt(rook.fromFile, rook.fromRank)) {
      MovePiece(*rookPiece, rook.toFile, rook.toRank, 0);
    }
  }
  if (g_twoPlayer) {
    player1ToMove = !player1ToMove;
  } else {
    engineToMove = !engineToMove;
  }
}

void CBoard::ReplayUndoList() {
  // The saved game comes back as it stood, without the checks its moves once sounded.
  const ScopedSilence silence;
  g_moveLog.Clear();
  // Judged whole before any move is made: a game that does not replay leaves the engine, the
  // board and the move log at the start. The engine driver empties g_undoList, and saves,
  // when a move ends the game, so the replay goes over a copy.
  const std::vector<UndoEntry> moves = g_undoList;
  if (const size_t failed = FirstMoveThatDoesNotReplay(moves, g_playerW)) {
    DropUnreplayableGame(failed);
    return;
  }
  for (const UndoEntry& entry : moves) {
    ReplayEntry(entry);
  }
}

void CBoard::Update() {
  if (undoPending) {
    FinishTakeBack();
    return;
  }
  if (!g_gameFinished) {
    if (engineToMove) {
      RunComputer();
    } else {
      AddFrameTime((!g_twoPlayer || player1ToMove) ? g_player1Time : g_player2Time);
    }
  }
  if (engineToMove) {
    return;
  }
  if (selectedTouch == -1) {
    PickUp();
  }
  if (selectedTouch >= 0) {
    HoldAndDrop();
  }
}

void CBoard::FinishTakeBack() {
  if (g_pieceMoving) {
    return;
  }
  if (m_waitingGlideBack) {
    GlideBack(*m_waitingGlideBack);
    m_waitingGlideBack.reset();
    return;
  }
  undoPending = false;
}

void CBoard::RunComputer() {
  if (m_computerThinking && !g_engineWorker.Busy()) {
    m_computerThinking = false;  // stopped from outside (the application ending): search again
  }
  if (!m_computerThinking) {
    StartComputerSearch();
  }
  if (!m_computerThinking) {
    return;
  }
  AddFrameTime(g_player2Time);
  if (!ReplyReady()) {
    return;
  }
  m_computerThinking = false;
  if (g_engineWorker.Collect()) {
    ApplyComputerReply();
  }
}

void CBoard::StartComputerSearch() {
  if (g_engineWorker.Busy()) {
    // A hint still searches a position the game has left: it ends first, one search at a time.
    g_engineWorker.RequestStop();
    return;
  }
  m_computerMove.clear();
  // Hand-over: until RunComputer collects the job, the engine's thread alone uses g_search,
  // its own copy of g_pos and m_computerMove; g_pos and everything else stay the main
  // thread's, and the shared engine tables are only read.
  m_computerThinking = g_engineWorker.Start(
      g_search, [this, position = g_pos] { m_computerMove = SearchComputerMove(position); });
  m_replyTimer.Reset();
}

void CBoard::StopThinking() {
  g_engineWorker.Stop();
  m_computerThinking = false;
}

bool CBoard::ReplyStillComing() const {
  return m_computerThinking && !ReplyReady();
}

bool CBoard::ReplyReady() const {
  return g_engineWorker.Finished() && m_replyTimer.GetElapsed() >= kMinimumReplyPause;
}

void CBoard::ApplyComputerReply() {
  FinishAllMoves();
  std::string text;
  ApplyComputerMove(m_computerMove, text, engineNotation);
  if (!text.empty()) {
    std::printf("\ncomand = %s\n", text.c_str());
    const Squares squares = ReadSquares(text);
    ApplyEngineMove(
        text, IsPromotion(squares.fromFile, squares.fromRank, squares.toFile, squares.toRank));
    g_hintShown = false;
  }
  SaveConfig();
  engineToMove = false;
  selectedTouch = -1;
}

void CBoard::PickUp() {
  const TouchRecord& touch = g_touchManager.GetTouch(0);
  if ((touch.phase != kTouchPhaseBegan && touch.phase != kTouchPhaseMoved) || g_gameFinished ||
      selected != nullptr || IsLetGoFinger(touch)) {
    return;
  }
  const CVector2 at = BoardSpace(touch);
  int32_t file = -1;
  int32_t rank = -1;
  SquareAt(at.x, at.y, file, rank);
  std::printf("EST_DOWN pos x = %i pos y = %i\n", file, rank);
  CPiece* const piece = PieceAt(file, rank);
  const int32_t sideToMove = player1ToMove ? CPiece::kBottomSide : CPiece::kTopSide;
  if (piece == nullptr || piece->side != sideToMove) {
    return;
  }
  selected = piece;
  selectedTouch = g_touchManager.GetTouchId(0);
  m_heldIdentity = touch.identity;
  dragOrigin = at;
}

void CBoard::HoldAndDrop() {
  // A cancelled touch is gone without a release (its window was hidden, or its button let go
  // unseen): the piece goes back, and a later touch given the same record holds nothing.
  if (g_touchManager.FindTouch(selectedTouch).identity != m_heldIdentity) {
    ReleaseSelection();
    return;
  }
  const TouchRecord& newest = g_touchManager.GetTouch(0);
  if (g_touchManager.FindTouch(selectedTouch).phase == kTouchPhaseMoved && selected != nullptr) {
    selected->offset = BoardSpace(newest) - dragOrigin;
    selected->raised = true;
  }
  if (newest.phase != kTouchPhaseEnded) {
    return;
  }
  const CVector2 at = BoardSpace(newest);
  int32_t file = -1;
  int32_t rank = -1;
  const bool onBoard = SquareAt(at.x, at.y, file, rank);
  std::printf("EST_UP pos x = %i pos y = %i\n", file, rank);
  if (onBoard && selected != nullptr && PieceAt(file, rank) != selected) {
    FinishAllMoves();
    // A glide that has just landed may have taken the held piece: then nothing is moved.
    if (selected != nullptr) {
      moveText = SquareText(selected->file, selected->rank) + SquareText(file, rank);
      if (IsPromotion(selected->file, selected->rank, file, rank) >= 1) {
        g_promotionSide = g_playerW ^ player1ToMove ^ true;
        g_stateManager->Push(new CGS_SelectPiece());
        return;
      }
      MakeHumanMove(0);
    }
  }
  ReleaseSelection();
}

void CBoard::MakeHumanMove(int32_t promotionType) {
  moveText += PromotionLetter(promotionType);
  std::printf("\nmy_move = %s\n", moveText.c_str());
  g_hintShown = false;
  if (MakeUserMove(moveText, lastNotation) != 1) {
    PlaySound(kSoundError);
    return;
  }
  g_moveLog.Add(lastNotation);
  PlaceHumanMove(moveText, promotionType);
  if (!player1ToMove) {
    player1ToMove = true;
  } else if (g_twoPlayer) {
    player1ToMove = false;
  } else {
    engineToMove = true;
  }
}

void CBoard::ReleaseSelection() {
  if (selected != nullptr) {
    selected->offset = CVector2();
    selected->raised = false;
  }
  selected = nullptr;
  selectedTouch = -1;
  dragOrigin = CVector2();
}

void CBoard::FinishAllMoves() {
  for (const std::vector<CPiece*>& column : grid) {
    for (CPiece* const piece : column) {
      if (piece != nullptr) {
        piece->FinishMove();
      }
    }
  }
}

bool CBoard::TakeBackAllowed() const {
  if (g_undoList.empty() || g_pieceMoving || undoPending || g_gameFinished) {
    return false;
  }
  // The computer's opening move is never taken back alone; nor is the player's move while the
  // computer is to answer it, or the computer would then play the player's side.
  const bool onlyComputersOpening = !g_twoPlayer && !g_playerW && g_undoList.size() == 1;
  return !onlyComputersOpening && !engineToMove;
}

void CBoard::Undo() {
  if (!TakeBackAllowed()) {
    return;
  }
  LetGoOfHeldPiece();
  const UndoEntry last = TakeBackLastMove();
  GlideBack(last);
  if (g_twoPlayer) {
    player1ToMove = !player1ToMove;
  } else {
    // One press takes back the computer's reply and the player's move before it. Both leave
    // the engine, the move log and the saved game now, so that leaving the board while they
    // glide keeps them taken back; the player's piece glides once the reply's has landed.
    const Squares squares = ReadSquares(last.hod);
    const CPiece* const mover = PieceAt(squares.fromFile, squares.fromRank);
    if (mover != nullptr && mover->side == CPiece::kTopSide && !g_undoList.empty()) {
      m_waitingGlideBack = TakeBackLastMove();
    }
  }
  UpdateCheckFlags();
  SaveConfig();
  g_hintShown = false;
  undoPending = true;
}

UndoEntry CBoard::TakeBackLastMove() {
  UndoEntry entry = std::move(g_undoList.back());
  g_undoList.pop_back();
  TakeBackMove();
  g_moveLog.RemoveLast();
  return entry;
}

void CBoard::GlideBack(const UndoEntry& entry) {
  const Squares squares = ReadSquares(entry.hod);
  CPiece* const piece = PieceAt(squares.toFile, squares.toRank);
  if (piece != nullptr) {
    piece->StartMoveBack(squares.fromFile, squares.fromRank, 0);
    if (entry.queen != 0) {
      piece->type = CPiece::kPawn;
    }
    RestoreCaptured(*piece, entry, squares);
  }
  if (entry.hod.size() == kCastlingEntryLength) {
    const Squares rook = ReadSquares(entry.hod, kMoveSquaresLength);
    if (CPiece* const rookPiece = PieceAt(rook.toFile, rook.toRank)) {
      rookPiece->StartMoveBack(rook.fromFile, rook.fromRank, 0);
    }
  }
}

void CBoard::LetGoOfHeldPiece() {
  if (selectedTouch >= 0) {
    m_letGoTouch = selectedTouch;
    m_letGoIdentity = g_touchManager.FindTouch(selectedTouch).identity;
  }
  ReleaseSelection();
}

bool CBoard::IsLetGoFinger(const TouchRecord& touch) {
  if (m_letGoTouch < 0) {
    return false;
  }
  // Forgotten once it is lifted, so that a later touch given the same record picks up as ever.
  const TouchRecord& letGo = g_touchManager.FindTouch(m_letGoTouch);
  if (letGo.identity != m_letGoIdentity || letGo.phase == kTouchPhaseEnded) {
    m_letGoTouch = -1;
    return false;
  }
  return touch.poolIndex == m_letGoTouch && touch.identity == m_letGoIdentity;
}
