#pragma once

#include <string>

#include "OutputFolder.h"

namespace assetgen {

// What every art writer needs: where to write, and where the DejaVu fonts are.
struct ArtContext {
  const OutputFolder& out;
  std::string fontDir;
};

// Each writes the pictures and button layouts of one part of the game. They share nothing
// but the context, so they run side by side.
void WritePieceArt(const ArtContext& context);       // data/Figurs
void WriteMainMenuArt(const ArtContext& context);    // data/Menu/Main
void WriteSelectModeArt(const ArtContext& context);  // data/Menu/SelectMode
void WriteGameScreenArt(const ArtContext& context);  // data/Menu/Game, but for the boards
void WriteBoardArt(const ArtContext& context);       // data/Menu/Game/Doska*, Pos*
void WriteOverlayArt(const ArtContext& context);     // Alert, Pause, NewGame, GameOver, SelectPiece
void WriteMoveLogArt(const ArtContext& context);     // data/Menu/LogGame
void WriteParamArt(const ArtContext& context);       // data/Menu/Param
void WriteNewsButtonArt(const ArtContext& context);  // TOLVANE_SIL*.png

}  // namespace assetgen
