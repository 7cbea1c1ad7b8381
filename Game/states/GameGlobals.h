#pragma once

// The player's settings and the state of the game in progress: plain globals that the
// screens, the board, the engine drivers and the shell read and write on the main thread.
// The settings, scores and clocks are kept in "config.cfg" (states/Config.h).

#include "engine/Sound.h"          // the sound settings g_soundFX and g_music
#include "platform/DeviceFacts.h"  // g_isIPad, g_framebufferWidth and the other device facts

// Settings.
extern bool g_twoPlayer;  // two players share the device, else one plays the computer
extern bool g_playerW;    // player 1, at the bottom of the board, plays white
extern int g_strength;    // the strength slider's knob, 0 to 340 canvas pixels

// The game in progress.
enum GameResult {
  kNoResult = -1,
  kResultStalemate = 0,
  kResultPlayerMates = 1,    // one-player game
  kResultComputerMates = 2,  // one-player game
  kResultPlayer1Mates = 3,   // two-player game
  kResultPlayer2Mates = 4,   // two-player game
};
extern int g_gameResult;      // a GameResult; kNoResult while no outcome is pending
extern bool g_gameFinished;   // mate or stalemate on the board: nothing more is recorded
extern bool g_checkWhite;     // the white king is in check after the last move
extern bool g_checkBlack;     // the black king is in check after the last move
extern bool g_promotionSide;  // the colour whose pieces the promotion choice offers
extern int g_player1Score;    // games won by player 1
extern int g_player2Score;    // games won by the computer or player 2
extern float g_player1Time;   // player 1's clock, seconds
extern float g_player2Time;   // player 2's clock, or the computer's thinking time, seconds
extern bool g_pieceMoving;    // a piece is gliding to its square
extern bool g_hintShown;      // the squares of a hint are shown

// Frame timing.
extern float g_frameFactor;  // speed factor of animations, 60 / frames per second
extern float g_frameTicks;   // length of the last frame in sixtieths of a second
