#include "states/CGS_Game.h"

#include <GLES/gl.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/CFont.h"
#include "engine/CImage.h"
#include "engine/Canvas.h"
#include "engine/ImageCache.h"
#include "engine/Paths.h"
#include "platform/ShellBridge.h"
#include "states/CBoard.h"
#include "states/CGS_GameOver.h"
#include "states/CGS_LogGame.h"
#include "states/CGS_NewGame.h"
#include "states/CGS_Param.h"
#include "states/CGS_Pause.h"
#include "states/CStateManager.h"
#include "states/Config.h"
#include "states/GameGlobals.h"
#include "states/GameResources.h"
#include "states/UndoEntry.h"
#include "stilb/drivers/EngineDriver.h"
#include "stilb/drivers/EngineWorker.h"
#include "stilb/drivers/GameEngineDriver.h"

CMenuSprite* g_fbInviteSprite = nullptr;
bool g_hintBlink = false;

namespace {

enum : int32_t {
  kNewGame = 1,
  kEngineParameters = 5,
  kTakeBack = 6,
  kMenu = 7,
  kMoveLog = 8,
  kHint = 9,
  kInvite = 20,
};

// Phones lift these sprites to make room below the board (canvas pixels).
constexpr float kPlateLift = 20.0f;
constexpr float kButtonLift = 15.0f;
// The board's lift on phones, world units: 64 canvas pixels, 139 on a phone taller than 960.
constexpr float kPhoneBoardLift = 1.6666666f;
constexpr float kTallPhoneBoardLift = 3.6197917f;
constexpr int kShortPhoneHeight = 960;
constexpr float kPhoneTextLift = 25.0f;

constexpr int32_t kBlinkFrames = 30;

// Disables a sprite for good.
constexpr bool kAlways = true;

struct TextColor {
  float r;
  float g;
  float b;
};
constexpr TextColor kPlayer1Color{0.84f, 0.6f, 0.38f};
constexpr TextColor kPlayer2Color{0.34f, 0.08f, 0.05f};
// The clocks' and the scores' baselines above the bottom of the screen, canvas pixels.
constexpr float kClockY = 90.0f;
constexpr float kScoreY = 105.0f;

constexpr char kBackgroundFolder[] = "data/Menu/Game/Fon";

const char* BoardFolder() {
  return g_playerW ? "data/Menu/Game/DoskaW" : "data/Menu/Game/DoskaB";
}

int32_t HintSquareIndex(char c, char first) {
  return c >= first && c < first + 8 ? c - first : -1;
}

}  // namespace

void WriteClockText(char (&text)[16], float seconds) {
  // A clock read from a damaged config.cfg may hold any float: one past the longest shown
  // would not fit the minutes' int.
  constexpr float kLongestShown = 99999.0f * 60.0f;
  const float shown = seconds > 0.0f ? std::min(seconds, kLongestShown) : 0.0f;
  const int minutes = static_cast<int>(shown / 60.0f);
  std::snprintf(text, sizeof text, "%02d:%02d", minutes,
                static_cast<int>(shown - static_cast<float>(minutes) * 60.0f));
}

void DisableFBInviteButton() {
  if (g_fbInviteSprite != nullptr) {
    g_fbInviteSprite->EnableUnless(&kAlways);
    g_fbInviteSprite = nullptr;
  }
}

CGS_Game::CGS_Game(bool isiPod) {
  // The screen this one replaces may still be searching; the engine restarts below.
  g_board.StopThinking();
  g_hintBlink = false;
  g_hintShown = false;
  const bool phone = !g_isIPad;
  const CVector2 plateLift(0.0f, phone ? ToWorld(kPlateLift) : 0.0f);
  const CVector2 buttonLift(0.0f, phone ? ToWorld(kButtonLift) : 0.0f);
  sprites.Add(kBackgroundFolder, CMenuSprite::kNoId);
  sprites.Add("data/Menu/Game/Logo", CMenuSprite::kNoId);
  sprites.Add("data/Menu/Game/Fon2", CMenuSprite::kNoId).SetOffset(plateLift);
  CMenuSprite& checkWhite = sprites.Add("data/Menu/Game/CheckW", CMenuSprite::kNoId);
  checkWhite.SetOffset(plateLift);
  checkWhite.EnableWhen(&g_checkWhite);
  CMenuSprite& checkBlack = sprites.Add("data/Menu/Game/CheckB", CMenuSprite::kNoId);
  checkBlack.SetOffset(plateLift);
  checkBlack.EnableWhen(&g_checkBlack);
  for (const auto& [folder, id] :
       {std::pair{"data/Menu/Game/Undo", kTakeBack}, std::pair{"data/Menu/Game/Menu", kMenu},
        std::pair{"data/Menu/Game/Log", kMoveLog}, std::pair{"data/Menu/Game/Help", kHint}}) {
    sprites.Add(folder, id).SetOffset(buttonLift);
  }
  g_fbInviteSprite = nullptr;
  if (Shell().isFBInvite()) {
    g_fbInviteSprite = &sprites.Add("data/Menu/Game/FB", kInvite);
    g_fbInviteSprite->SetOffset(buttonLift);
  }
  hasInviteButton = g_fbInviteSprite != nullptr;

  // A result still pending belongs to the game this screen replaces.
  CountGameResult();
  g_gameFinished = false;
  g_checkWhite = false;
  g_checkBlack = false;
  g_hintSmallDevice = isiPod;
  InitGameEngine(DocumentsPath(""), isiPod);
  g_board.Reset();

  boardSprites.Add(BoardFolder(), CMenuSprite::kNoId);
  startMarker = &boardSprites.Add("data/Menu/Game/PosStart", CMenuSprite::kNoId);
  g_board.CreateStartPieces();
  endMarker = &endMarkerSprites.Add("data/Menu/Game/PosEnd", CMenuSprite::kNoId);
  // Hidden until a hint is shown: g_hintBlink is false here.
  startMarker->EnableWhen(&g_hintBlink);
  endMarker->EnableWhen(&g_hintBlink);
  startMarkerBase = startMarker->GetOffset();
  endMarkerBase = endMarker->GetOffset();
  g_board.ReplayUndoList();

  if (phone) {
    const int height = g_framebufferHeight;
    m_boardLift = height > kShortPhoneHeight ? kTallPhoneBoardLift : kPhoneBoardLift;
    m_boardScale = SurfaceHeightFactor();
    m_textLift = kPhoneTextLift;
  }
  m_iconScaleY = 0.75f * SurfaceHeightFactor();
  // The clocks and scores draw digits only: rendered now, no frame renders a glyph later.
  for (CFont* const font : {g_fontTerminator14, g_fontTerminator18}) {
    if (font != nullptr) {
      font->TextWidth("0123456789:-", CFont::kEncoding8Bit);
    }
  }
}

void CGS_Game::PrefetchPictures() {
  PrefetchImages(
      {CMenuSprite::FirstImageName(kBackgroundFolder), CMenuSprite::FirstImageName(BoardFolder())});
}

CGS_Game::~CGS_Game() {
  // Nothing of a reply or hint not yet shown is kept: the saved game still has the computer
  // to move, so continuing searches the reply again.
  g_board.StopThinking();
  // Leaving through the pause menu while the mating move still glides: the game-over screen
  // never came, but the game was won or lost all the same.
  CountGameResult();
  if (hasInviteButton && g_fbInviteSprite == &sprites[sprites.Size() - 1]) {
    g_fbInviteSprite = nullptr;
  }
}

void CGS_Game::OnEnter() {}

int CGS_Game::Update() {
  for (const int32_t id : sprites.Update()) {
    switch (id) {
      case kTakeBack:
        if (g_gameResult == kNoResult) {
          g_board.Undo();
        }
        break;
      case kMenu:
        g_stateManager->Push(new CGS_Pause());
        break;
      case kMoveLog:
        g_stateManager->Push(new CGS_LogGame());
        break;
      case kHint:
        if (HintAllowed()) {
          StartHint();
        }
        break;
      case kInvite:
        Shell().inviteFriends();
        break;
      case kNewGame:
        if (g_gameFinished) {
          ResetSavedGame();
          g_stateManager->Switch(new CGS_Game(Shell().isiPod()));
        } else {
          g_stateManager->Push(new CGS_NewGame());
        }
        break;
      case kEngineParameters:
        g_stateManager->Switch(new CGS_Param());
        break;
    }
  }
  CollectHint();
  StartWantedHint();
  g_board.Update();
  for (const std::unique_ptr<CPiece>& piece : g_pieces) {
    piece->Update();
  }
  std::erase_if(g_pieces,
                [](const std::unique_ptr<CPiece>& piece) { return piece->captured != 0; });
  if (g_gameResult != kNoResult && !g_pieceMoving) {
    g_stateManager->Push(new CGS_GameOver());
  }
  return 1;
}

// While a take-back glides the board has not yet reached the position a hint would answer:
// the player's move waits on it for the computer's reply to glide back. While the computer
// thinks it is not the player's turn; one search at a time.
bool CGS_Game::HintAllowed() const {
  return g_gameResult == kNoResult && !g_gameFinished && !g_board.undoPending &&
         !g_board.engineToMove;
}

void CGS_Game::StartHint() {
  if (g_engineWorker.Busy()) {
    // A hint still searching a position the game has left ends first; this press's hint
    // starts once it has (StartWantedHint). One for this very position is already coming.
    if (m_hintThinking && !HintAnswersTheBoard()) {
      g_engineWorker.RequestStop();
      m_hintWanted = true;
    }
    return;
  }
  // The shared tables are rebuilt here, on the main thread, while no search runs.
  IniMap settings = RestartSharedHintTables(g_engineDriver);
  m_hintMoves = g_undoList;
  m_hintPlayerW = g_playerW;
  m_hintAnswer.clear();
  // Hand-over: until CollectHint, the engine's thread alone uses g_engineDriver (its search
  // and g_hintPos) and m_hintAnswer; m_hintMoves and m_hintPlayerW stay as they are, read by
  // both threads.
  m_hintThinking =
      g_engineWorker.Start(g_engineDriver.search, [this, settings = std::move(settings)] {
        m_hintAnswer = SearchHint(g_engineDriver, settings, m_hintMoves, m_hintPlayerW);
      });
}

void CGS_Game::StartWantedHint() {
  if (!m_hintWanted || g_engineWorker.Busy()) {
    return;
  }
  m_hintWanted = false;
  // The game may have gone on meanwhile, to where no hint is given.
  if (HintAllowed()) {
    StartHint();
  }
}

bool CGS_Game::HintAnswersTheBoard() const {
  return m_hintMoves == g_undoList && m_hintPlayerW == g_playerW;
}

void CGS_Game::CollectHint() {
  if (!m_hintThinking || HintStillComing()) {
    return;
  }
  m_hintThinking = false;
  // A move or take-back made meanwhile leaves the answer to a position gone by.
  if (!g_engineWorker.Collect() || !HintAnswersTheBoard()) {
    return;
  }
  const std::string hint = FlipMove(g_playerW, m_hintAnswer);
  if (hint.empty()) {
    return;
  }
  hintFromFile = HintSquareIndex(hint[0], 'a');
  hintFromRank = HintSquareIndex(hint[1], '1');
  hintToFile = HintSquareIndex(hint[2], 'a');
  hintToRank = HintSquareIndex(hint[3], '1');
  g_hintShown = true;
}

bool CGS_Game::HintStillComing() const {
  return m_hintThinking && !g_engineWorker.Finished();
}

bool CGS_Game::OnTop() const {
  return g_stateManager->Stack().back() == this;
}

// Draw runs every frame, covered or not, after the frame's update and its changes to the
// stack: the one place that sees both the search and whether an overlay (whose buttons lie
// where the spinner turns) covers the board.
void CGS_Game::ShowSpinnerWhileThinking() {
  m_spinner.Show(OnTop() && (g_board.ReplyStillComing() || HintStillComing()));
}

void CGS_Game::Draw() {
  ShowSpinnerWhileThinking();
  glPushMatrix();
  RemoveInviteButtonWhenDisabled();
  sprites.Draw();
  DrawBoard();
  glPopMatrix();
  UpdateHintMarkers();
  DrawClocksAndScores();
  DrawSideIcons();
}

void CGS_Game::RemoveInviteButtonWhenDisabled() {
  if (hasInviteButton && g_fbInviteSprite == nullptr) {
    hasInviteButton = false;
    sprites.RemoveLast();
  }
}

void CGS_Game::DrawBoard() const {
  glTranslatef(0.0f, m_boardLift, 0.0f);
  glScalef(1.0f, m_boardScale, 1.0f);
  boardSprites.Draw();
  for (const bool raised : {false, true}) {
    for (const std::unique_ptr<CPiece>& piece : g_pieces) {
      if (piece->raised == raised) {
        piece->Draw();
      }
    }
  }
  endMarkerSprites.Draw();
}

void CGS_Game::UpdateHintMarkers() {
  if (!g_hintShown) {
    g_hintBlink = true;
    startMarker->EnableUnless(&g_hintBlink);
    endMarker->EnableUnless(&g_hintBlink);
    blinkCounter = 0;
    return;
  }
  endMarker->SetOffset(endMarkerBase +
                       CVector2(ToWorld(static_cast<float>(hintToFile) * g_squareSize.x),
                                ToWorld(static_cast<float>(hintToRank) * g_squareSize.y)));
  startMarker->SetOffset(startMarkerBase +
                         CVector2(ToWorld(static_cast<float>(hintFromFile) * g_squareSize.x),
                                  ToWorld(static_cast<float>(hintFromRank) * g_squareSize.y)));
  if (++blinkCounter >= kBlinkFrames) {
    blinkCounter = 0;
    g_hintBlink = !g_hintBlink;
    startMarker->EnableWhen(&g_hintBlink);
    endMarker->EnableWhen(&g_hintBlink);
  }
}

void CGS_Game::DrawClocksAndScores() {
  struct Panel {
    const TextColor& color;
    float seconds;
    int score;
    float clockX;
    float scoreX;
  };
  const auto drawText = [this](CFont* font, float x, float y) {
    if (font != nullptr) {
      font->DrawText(m_text, CFont::kEncoding8Bit, ToWorld(x), ToWorld(m_textLift + y), 0);
    }
  };
  for (const Panel& panel : {Panel{kPlayer1Color, g_player1Time, g_player1Score, 70.0f, 310.0f},
                             Panel{kPlayer2Color, g_player2Time, g_player2Score, 578.0f, 418.0f}}) {
    SetDrawColor(panel.color.r, panel.color.g, panel.color.b, 1.0f);
    WriteClockText(m_text, panel.seconds);
    drawText(g_fontTerminator14, panel.clockX, kClockY);
    std::snprintf(m_text, sizeof m_text, "%i", panel.score);
    drawText(g_fontTerminator18, panel.scoreX, kScoreY);
    ResetDrawColor();
  }
}

void CGS_Game::DrawSideIcons() const {
  const std::vector<CImage*>& player1 = g_playerW ? g_pieceImagesWhite : g_pieceImagesBlack;
  const std::vector<CImage*>& player2 = g_playerW ? g_pieceImagesBlack : g_pieceImagesWhite;
  const float y = ToWorld(0.8f * m_textLift + 112.0f);
  for (const auto& [images, x] : {std::pair{&player1, 38.0f}, std::pair{&player2, 732.0f}}) {
    if (images->empty() || images->front() == nullptr) {
      continue;
    }
    glPushMatrix();
    glTranslatef(ToWorld(x), y, 0.0f);
    glScalef(0.75f, m_iconScaleY, 1.0f);
    images->front()->DrawCentered(0.0f, 0.0f);
    glPopMatrix();
  }
}
