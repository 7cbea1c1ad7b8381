#pragma once

#include <vector>

class CFont;
class CImage;

// What every screen draws with, made once by the game's start-up and kept until shutdown.
// Main thread only.

extern CFont* g_fontTimcyr15;      // the parameters screen
extern CFont* g_fontGabriola30;    // the move log
extern CFont* g_fontTerminator14;  // the clocks
extern CFont* g_fontTerminator18;  // the scores

// The piece pictures, indexed by piece type (pawn, king, queen, rook, knight, bishop).
extern std::vector<CImage*> g_pieceImagesBlack;
extern std::vector<CImage*> g_pieceImagesWhite;

// Creates the four fonts in the order above; a font that cannot be opened is reported and
// draws nothing.
void CreateGameFonts();
// Loads the twelve piece pictures, black then white; a missing one ends the process.
void LoadPieceImages();
// Deletes the fonts (their glyph textures) and forgets the pictures; before the GL context goes.
void ReleaseGameResources();
