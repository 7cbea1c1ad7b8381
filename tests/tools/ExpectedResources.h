#pragma once

#include <string>
#include <vector>

// Everything the game loads from the resource folder, by the names it uses.

// An image-button folder: "_1.png", "_2.png" when the screen shows a second look, and
// "shiftCenter.xml".
struct SpriteFolder {
  const char* folder;
  bool twoLooks;
};

inline const std::vector<SpriteFolder> kSpriteFolders = {
    {"data/Menu/Main/Fon", false},
    {"data/Menu/Main/Fon2", false},
    {"data/Menu/Main/Logo", false},
    {"data/Menu/Main/Play", true},
    {"data/Menu/SelectMode/PeshkaW", false},
    {"data/Menu/SelectMode/PeshkaB", false},
    {"data/Menu/SelectMode/Player1", false},
    {"data/Menu/SelectMode/Vibor", true},
    {"data/Menu/SelectMode/Computer", true},
    {"data/Menu/SelectMode/Player2", true},
    {"data/Menu/SelectMode/Poloska", false},
    {"data/Menu/SelectMode/PoloskaPimka", false},
    {"data/Menu/SelectMode/PoloskaZapolneniya", false},
    {"data/Menu/SelectMode/Pimka", false},
    {"data/Menu/Game/Fon", false},
    {"data/Menu/Game/Fon2", false},
    {"data/Menu/Game/Logo", false},
    {"data/Menu/Game/CheckW", false},
    {"data/Menu/Game/CheckB", false},
    {"data/Menu/Game/Undo", true},
    {"data/Menu/Game/Menu", true},
    {"data/Menu/Game/Log", true},
    {"data/Menu/Game/Help", true},
    {"data/Menu/Game/FB", true},
    {"data/Menu/Game/DoskaW", false},
    {"data/Menu/Game/DoskaB", false},
    {"data/Menu/Game/PosStart", false},
    {"data/Menu/Game/PosEnd", false},
    {"data/Menu/Alert/Title", false},
    {"data/Menu/Alert/NewGame", true},
    {"data/Menu/Alert/Continue", true},
    {"data/Menu/Pause/Title", false},
    {"data/Menu/Pause/MainMenu", true},
    {"data/Menu/Pause/Resume", true},
    {"data/Menu/NewGame/Title", false},
    {"data/Menu/NewGame/Yes", true},
    {"data/Menu/NewGame/No", true},
    {"data/Menu/GameOver/Fon", false},
    {"data/Menu/GameOver/Close", true},
    {"data/Menu/GameOver/Mate", false},
    {"data/Menu/GameOver/Pat", false},
    {"data/Menu/GameOver/Draw", false},
    {"data/Menu/GameOver/Player1Win", false},
    {"data/Menu/GameOver/Player2Win", false},
    {"data/Menu/SelectPiece/Title", false},
    {"data/Menu/SelectPiece/FonW", false},
    {"data/Menu/SelectPiece/FonB", false},
    {"data/Menu/LogGame/Notes", false},
    {"data/Menu/LogGame/Close", true},
    {"data/Menu/LogGame/Scroll", false},
    {"data/Menu/LogGame/ScrollButton", false},
    {"data/Menu/LogGame/ScrollTopButton", false},
    {"data/Menu/LogGame/ScrollBottomButton", false},
    {"data/Menu/Param/Pole", false},
};

// Pictures that the widgets, the pieces and the news button load by their own names.
inline const std::vector<std::string> kNamedPictures = {
    "data/Menu/Main/Play/Play.png",
    "data/Menu/Main/Play/PlayA.png",
    "data/Menu/Main/Info/FON.png",
    "data/Menu/Main/Info/CHECK.png",
    "data/Menu/Main/Info/CHECK_sel.png",
    "data/Menu/Main/Info/sound.png",
    "data/Menu/Main/Info/soundA.png",
    "data/Menu/Main/Strelka/FON.png",
    "data/Menu/Main/Strelka/CHECK.png",
    "data/Menu/Main/Strelka/CHECKa.png",
    "data/Menu/Main/Strelka/CHECK_SEL_ON.png",
    "data/Menu/Main/Strelka/CHECK_SEL_OFF.png",
    "data/Menu/Main/Strelka/fb.png",
    "data/Menu/Main/Strelka/fbA.png",
    "data/Menu/Main/Strelka/tviter.png",
    "data/Menu/Main/Strelka/tviterA.png",
    "data/Menu/Main/Strelka/free.png",
    "data/Menu/Main/Strelka/freeA.png",
    "TOLVANE_SIL.png",
    "TOLVANE_SIL_iPad.png",
};

// The piece images, white then black, in the order of the piece types: pawn, king, queen,
// rook, knight, bishop.
inline const std::vector<std::string> kPiecePictures = {
    "data/Figurs/pw.png",  "data/Figurs/kw.png",    "data/Figurs/kow.png", "data/Figurs/lw.png",
    "data/Figurs/low.png", "data/Figurs/slonw.png", "data/Figurs/pb.png",  "data/Figurs/kb.png",
    "data/Figurs/kob.png", "data/Figurs/lb.png",    "data/Figurs/lob.png", "data/Figurs/slonb.png",
};

// The effects by the names the game plays them by; each is a WAV file of that name.
inline const std::vector<std::string> kSoundEffects = {
    "click", "knock", "win", "loose", "draw", "error", "check", "select",
};

inline const char* const kMusic = "fon_game.mp3";
