/*
 * Makes the fonts and piece pictures every screen shares, and releases them at shutdown: the fonts
 * are made with new and deleted here, while the pictures come from GetImage and are only
 * forgotten.
 */
#include "states/GameResources.h"

#include "engine/CFont.h"
#include "engine/GameFonts.h"
#include "engine/ImageCache.h"

#include <iterator>
#include <string>

CFont* g_fontTimcyr15 = nullptr;
CFont* g_fontGabriola30 = nullptr;
CFont* g_fontTerminator14 = nullptr;
CFont* g_fontTerminator18 = nullptr;
std::vector<CImage*> g_pieceImagesBlack;
std::vector<CImage*> g_pieceImagesWhite;

namespace {

// In piece-type order, so the index into a picture set is the piece type.
constexpr const char* kPieceNames[] = {"p", "k", "ko", "l", "lo", "slon"};

CFont* MakeFont(const GameFont& font) {
  return new CFont(font.file, font.size);
}

void LoadPieceSet(std::vector<CImage*>& images, const char* colour) {
  // One slot per name; each path is stem, colour and extension, e.g. "data/Figurs/" + "p" + "b" +
  // ".png" for the black pawn.
  images.assign(std::size(kPieceNames), nullptr);
  for (size_t type = 0; type < images.size(); ++type) {
    images[type] = GetImage(std::string("data/Figurs/") + kPieceNames[type] + colour + ".png");
  }
}

}  // namespace

void CreateGameFonts() {
  g_fontTimcyr15 = MakeFont(kFontTimcyr15);
  g_fontGabriola30 = MakeFont(kFontGabriola30);
  g_fontTerminator14 = MakeFont(kFontTerminator14);
  g_fontTerminator18 = MakeFont(kFontTerminator18);
}

void LoadPieceImages() {
  LoadPieceSet(g_pieceImagesBlack, "b");
  LoadPieceSet(g_pieceImagesWhite, "w");
}

void ReleaseGameResources() {
  for (CFont** font :
       {&g_fontTimcyr15, &g_fontGabriola30, &g_fontTerminator14, &g_fontTerminator18}) {
    // Each pointer is nulled after its delete, so a second call deletes nothing twice.
    delete *font;
    *font = nullptr;
  }
  g_pieceImagesBlack.clear();
  g_pieceImagesWhite.clear();
}
