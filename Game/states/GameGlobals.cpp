/*
 * Defines the settings and game globals with their first-start values: a one-player game, player 1
 * plays white, no result pending and clocks at zero.
 */
#include "states/GameGlobals.h"

bool g_twoPlayer = false;
bool g_playerW = true;
int g_strength = 172;

int g_gameResult = kNoResult;
bool g_gameFinished = false;
bool g_checkWhite = false;
bool g_checkBlack = false;
bool g_promotionSide = false;
int g_player1Score = 0;
int g_player2Score = 0;
float g_player1Time = 0.0f;
float g_player2Time = 0.0f;
bool g_pieceMoving = false;
bool g_hintShown = false;

float g_frameFactor = 0.0f;
float g_frameTicks = 0.0f;
