#include <string>

#include "ButtonSprites.h"
#include "DesignCanvas.h"
#include "Look.h"
#include "ScreenArt.h"
#include "Shapes.h"
#include "SpriteFolder.h"
#include "Wood.h"

namespace assetgen {
namespace {

// The question overlays: a parchment dialog carrying the question, and two buttons on it.
constexpr float kDialogY = 560.0f;
constexpr float kAnswerY = 490.0f;
constexpr float kLeftAnswerX = 250.0f;
constexpr float kRightAnswerX = 518.0f;

struct Question {
  const char* folder;
  const char* title;
  float titleSize;
  const char* leftFolder;
  const char* leftLabel;
  const char* rightFolder;
  const char* rightLabel;
};

void WriteQuestion(const ArtContext& context, Typesetter& typesetter, const Question& question) {
  Canvas dialog = NewScreenLayer();
  const RectF box = ScreenBox(384.0f, kDialogY, 560.0f, 300.0f);
  DrawParchment(dialog, box, 26.0f);
  DrawTextCentred(dialog, typesetter, InkTitle(question.titleSize), question.title,
                  ScreenPoint(384.0f, 636.0f));
  const std::string base = std::string("data/Menu/") + question.folder;
  WriteSprite(context.out, base + "/Title", dialog);
  WriteButtonSprite(context.out, typesetter, base + "/" + question.leftFolder, kLeftAnswerX,
                    kAnswerY, 220.0f, 72.0f, question.leftLabel);
  WriteButtonSprite(context.out, typesetter, base + "/" + question.rightFolder, kRightAnswerX,
                    kAnswerY, 220.0f, 72.0f, question.rightLabel);
}

// A line of the game-over panel: the screen shows one title and one outcome at a time.
void WriteResultLine(const ArtContext& context, Typesetter& typesetter, const std::string& folder,
                     const std::string& text, float y, float size, Color colour) {
  Canvas line = NewScreenLayer();
  TextStyle style = InkTitle(size);
  style.fill = colour;
  DrawTextCentred(line, typesetter, style, text, ScreenPoint(384.0f, y));
  WriteSprite(context.out, folder, line);
}

// On a screen taller than 3:4 the game-over screen keeps each picture's bottom edge and
// shortens it (to three quarters on the tallest phone), so the panel's top comes down: the
// lines sit low enough in the panel to stay inside it there.
void WriteGameOver(const ArtContext& context, Typesetter& typesetter) {
  Canvas panel = NewScreenLayer();
  DrawParchment(panel, ScreenBox(384.0f, 510.0f, 560.0f, 400.0f), 26.0f);
  WriteSprite(context.out, "data/Menu/GameOver/Fon", panel);
  WriteButtonSprite(context.out, typesetter, "data/Menu/GameOver/Close", 384.0f, 395.0f, 220.0f,
                    72.0f, "Close");
  const Color title = kInk;
  const Color outcome = Hex(0x8A1E10);
  WriteResultLine(context, typesetter, "data/Menu/GameOver/Mate", "Checkmate", 585.0f, 62.0f,
                  title);
  WriteResultLine(context, typesetter, "data/Menu/GameOver/Pat", "Stalemate", 585.0f, 62.0f, title);
  WriteResultLine(context, typesetter, "data/Menu/GameOver/Draw", "Draw", 500.0f, 46.0f, outcome);
  WriteResultLine(context, typesetter, "data/Menu/GameOver/Player1Win", "Player 1 wins", 500.0f,
                  46.0f, outcome);
  WriteResultLine(context, typesetter, "data/Menu/GameOver/Player2Win", "Player 2 wins", 500.0f,
                  46.0f, outcome);
}

// The promotion choice: a title, and behind the four pieces (whose pictures stand from
// x 177 to 581 and y 483 to 593) a panel that sets off the promoting side's colour.
void WriteSelectPiece(const ArtContext& context, Typesetter& typesetter) {
  Canvas title = NewScreenLayer();
  const RectF band = ScreenBox(384.0f, 694.0f, 420.0f, 76.0f);
  DrawParchment(title, band, 20.0f);
  DrawTextCentred(title, typesetter, InkTitle(40.0f), "Promote to", band.Centre());
  WriteSprite(context.out, "data/Menu/SelectPiece/Title", title);

  const RectF panel = ScreenSpan(146.0f, 452.0f, 622.0f, 642.0f);
  const WoodKind walnut{Hex(0x5A3419), Hex(0x341C0C), 0.05f, 0.0f, 1.0f, 61};
  const WoodKind maple{Hex(0xF3DDB2), Hex(0xD9B57E), 0.05f, 0.0f, 0.8f, 62};
  struct Backing {
    const char* folder;
    const WoodKind& wood;
  };
  // White pieces on dark wood, black pieces on light wood.
  for (const Backing& backing : {Backing{"data/Menu/SelectPiece/FonW", walnut},
                                 Backing{"data/Menu/SelectPiece/FonB", maple}}) {
    Canvas canvas = NewScreenLayer();
    DrawShadow(canvas, panel, 22.0f, 5, 5.0f, 0.6f);
    FillRoundedRect(canvas, panel, 22.0f,
                    VerticalGradient(panel.y, kGold, panel.Bottom(), kDeepGold));
    FillRoundedRect(canvas, RectF{panel.x + 4.0f, panel.y + 4.0f, panel.w - 8.0f, panel.h - 8.0f},
                    18.0f, WoodGrain(backing.wood));
    WriteSprite(context.out, backing.folder, canvas);
  }
}

}  // namespace

void WriteOverlayArt(const ArtContext& context) {
  Typesetter typesetter(context.fontDir);
  const Question questions[] = {
      {"Alert", "Continue the saved game?", 36.0f, "NewGame", "New game", "Continue", "Continue"},
      {"Pause", "Pause", 60.0f, "MainMenu", "Main menu", "Resume", "Resume"},
      {"NewGame", "Start a new game?", 40.0f, "Yes", "Yes", "No", "No"},
  };
  for (const Question& question : questions) {
    WriteQuestion(context, typesetter, question);
  }
  WriteGameOver(context, typesetter);
  WriteSelectPiece(context, typesetter);
}

}  // namespace assetgen
