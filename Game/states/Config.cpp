#include "states/Config.h"

#include <tinyxml.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Paths.h"
#include "platform/BackedUpXmlFile.h"
#include "platform/SafeFiles.h"
#include "platform/ShellBridge.h"
#include "platform/XmlFiles.h"
#include "states/GameGlobals.h"
#include "states/SavedGameReplay.h"
#include "states/UndoEntry.h"

namespace {

constexpr const char* kConfigPack = "ConfigPack";
constexpr const char* kUndo = "undo";

// The file holds one element per move besides ConfigPack: the reader must take the longest.
static_assert(kMaxSavedMoves + 1 <= static_cast<std::size_t>(kMaxXmlNodes));

// Why the game in progress cannot be saved, for the console and for the player.
struct UnsavableGame {
  const char* reason;
  const char* toPlayer;
};

// Nothing when the game can be saved: the reader refuses a game of more moves than a saved
// game keeps, and a move the board could not have recorded.
std::optional<UnsavableGame> WhyGameIsUnsavable() {
  if (g_undoList.size() > kMaxSavedMoves) {
    return UnsavableGame{"it has more moves than a saved game keeps",
                         "The game is longer than a saved game can be."};
  }
  for (const UndoEntry& entry : g_undoList) {
    if (!IsWellFormedUndoEntry(entry)) {
      return UnsavableGame{"a move is damaged", "A move of the game is damaged."};
    }
  }
  return std::nullopt;
}

// The clocks as decimals with six digits after the point.
std::string FormatClock(float seconds) {
  char text[64];
  std::snprintf(text, sizeof text, "%f", static_cast<double>(seconds));
  return text;
}

TiXmlElement ConfigPackFromGlobals() {
  TiXmlElement pack(kConfigPack);
  pack.SetAttribute("SoundFX", g_soundFX ? 1 : 0);
  pack.SetAttribute("Music", g_music ? 1 : 0);
  pack.SetAttribute("TwoPlayer", g_twoPlayer ? 1 : 0);
  pack.SetAttribute("PlayerW", g_playerW ? 1 : 0);
  pack.SetAttribute("Strength", g_strength);
  if (g_undoList.empty()) {
    return pack;
  }
  for (const UndoEntry& entry : g_undoList) {
    TiXmlElement undo(kUndo);
    undo.SetAttribute("hod", entry.hod.c_str());
    undo.SetAttribute("kill", entry.kill);
    undo.SetAttribute("queen", entry.queen);
    pack.InsertEndChild(undo);
  }
  pack.SetAttribute("Player1Score", g_player1Score);
  pack.SetAttribute("Player2Score", g_player2Score);
  pack.SetAttribute("Player1Time", FormatClock(g_player1Time).c_str());
  pack.SetAttribute("Player2Time", FormatClock(g_player2Time).c_str());
  return pack;
}

// An integer as SaveConfig writes it: decimal digits with an optional minus sign, within
// int. Nothing when the text is missing or holds anything else, so that a number too large
// is damaged, never wrapped.
std::optional<int> ParseInt(const char* text) {
  if (text == nullptr) {
    return std::nullopt;
  }
  const char* end = text + std::strlen(text);
  int value = 0;
  const auto [stop, error] = std::from_chars(text, end, value);
  if (error != std::errc() || stop != end) {
    return std::nullopt;
  }
  return value;
}

// An integer setting as the file holds it: 0 when missing, as at a first start; nothing when
// it is no int.
std::optional<int> IntSetting(const TiXmlElement& pack, const char* name) {
  const char* text = pack.Attribute(name);
  return text == nullptr ? 0 : ParseInt(text);
}

// Reads an integer setting; one that is no int keeps its value, with a line.
void ReadIntSetting(const TiXmlElement& pack, const char* name, const std::string& path,
                    int& setting) {
  if (const std::optional<int> value = IntSetting(pack, name)) {
    setting = *value;
  } else {
    std::printf("%s: %s \"%.16s\" is no whole number; %s keeps its value\n", path.c_str(), name,
                pack.Attribute(name), name);
  }
}

// A flag: on unless its number is 0; `flag` when it is no int.
bool FlagSetting(const TiXmlElement& pack, const char* name, bool flag) {
  const std::optional<int> value = IntSetting(pack, name);
  return value ? *value != 0 : flag;
}

void ReadFlagSetting(const TiXmlElement& pack, const char* name, const std::string& path,
                     bool& flag) {
  int value = flag ? 1 : 0;
  ReadIntSetting(pack, name, path, value);
  flag = value != 0;
}

// A clock attribute; 0 when it is missing, no number, negative or too large for a clock.
float ReadClock(const TiXmlElement& element, const char* name) {
  double value = 0.0;
  if (element.QueryDoubleAttribute(name, &value) != TIXML_SUCCESS || !std::isfinite(value) ||
      value < 0.0 || value > std::numeric_limits<float>::max()) {
    return 0.0f;
  }
  return static_cast<float>(value);
}

void ReadSettings(const TiXmlElement& pack, const std::string& path) {
  ReadFlagSetting(pack, "SoundFX", path, g_soundFX);
  ReadFlagSetting(pack, "Music", path, g_music);
  ReadFlagSetting(pack, "TwoPlayer", path, g_twoPlayer);
  ReadFlagSetting(pack, "PlayerW", path, g_playerW);
  ReadIntSetting(pack, "Strength", path, g_strength);
}

// A number field of a saved move for the console: its value, or what is wrong with it.
std::string DescribeField(const char* name, const char* text) {
  char description[64];
  if (text == nullptr) {
    std::snprintf(description, sizeof description, "%s missing", name);
  } else if (const std::optional<int> value = ParseInt(text)) {
    std::snprintf(description, sizeof description, "%s %d", name, *value);
  } else {
    std::snprintf(description, sizeof description, "%s \"%.16s\"", name, text);
  }
  return description;
}

// The saved move, or nothing when a field is missing or no move the board could record:
// a missing "kill" must not read as a captured pawn that a take-back would bring back.
std::optional<UndoEntry> ReadUndoEntry(const TiXmlElement& undo) {
  const char* hod = undo.Attribute("hod");
  const std::optional<int> kill = ParseInt(undo.Attribute("kill"));
  const std::optional<int> queen = ParseInt(undo.Attribute("queen"));
  if (hod == nullptr || !kill || !queen) {
    return std::nullopt;
  }
  UndoEntry entry{hod, *kill, *queen};
  if (!IsWellFormedUndoEntry(entry)) {
    return std::nullopt;
  }
  return entry;
}

void ReportDamagedGame(const std::string& path, const char* what) {
  std::printf("%s: %s; the saved game is dropped, the settings are kept\n", path.c_str(), what);
}

// The saved moves; nothing when one is damaged or there are more than a saved game keeps,
// and then `why` says what is wrong.
std::optional<std::vector<UndoEntry>> SavedMoves(const TiXmlElement& pack, std::string& why) {
  std::vector<UndoEntry> moves;
  std::size_t number = 0;
  for (const TiXmlElement* undo = pack.FirstChildElement(kUndo); undo != nullptr;
       undo = undo->NextSiblingElement(kUndo)) {
    if (++number > kMaxSavedMoves) {
      why = "more than " + std::to_string(kMaxSavedMoves) + " moves";
      return std::nullopt;
    }
    std::optional<UndoEntry> entry = ReadUndoEntry(*undo);
    if (!entry) {
      const char* hod = undo->Attribute("hod");
      char what[200];
      std::snprintf(what, sizeof what, "move %zu is damaged (hod \"%.16s\", %s, %s)", number,
                    hod != nullptr ? hod : "",
                    DescribeField("kill", undo->Attribute("kill")).c_str(),
                    DescribeField("queen", undo->Attribute("queen")).c_str());
      why = what;
      return std::nullopt;
    }
    moves.push_back(std::move(*entry));
  }
  return moves;
}

// Why the saved game of a file that parsed is damaged, or empty. Such a file is no good save:
// the backup is read in its place, and it never becomes the backup.
std::string SavedGameDamage(const TiXmlElement& pack) {
  std::string why;
  return SavedMoves(pack, why) ? std::string() : why;
}

BackedUpXmlFile ConfigFile(const std::string& path) {
  return BackedUpXmlFile(path, kConfigPack, kMaxConfigBytes, SavedGameDamage);
}

// As SavedGameDamage, and a game the board would not replay is damaged too.
std::string UnreplayableGameDamage(const TiXmlElement& pack) {
  std::string why;
  const std::optional<std::vector<UndoEntry>> moves = SavedMoves(pack, why);
  if (!moves) {
    return why;
  }
  const std::size_t move =
      FirstMoveThatDoesNotReplay(*moves, FlagSetting(pack, "PlayerW", g_playerW));
  return move == 0 ? std::string() : SavedGameDoesNotReplay(move);
}

// The player hears once per run that the game is not being kept; the console hears of every
// failed save. LoadConfig starts a run.
bool g_playerToldOfFailedSave = false;

// Why a save failed, in the player's words.
std::string FailedSaveReason(int error) {
  if (error == ENOSPC || error == EDQUOT) {
    return "The disk is full.";
  }
  if (error == EROFS || error == EACCES || error == EPERM) {
    return "The game's folder cannot be written to.";
  }
  return std::string("The game's file could not be written (") + std::strerror(error) + ").";
}

void TellPlayerOfFailedSave(const std::string& reason) {
  if (g_playerToldOfFailedSave) {
    return;
  }
  g_playerToldOfFailedSave = true;
  Shell().showAlertWithTitle("Your game could not be saved",
                             reason +
                                 " You can play on, but your moves and settings from now on may "
                                 "be lost when the game closes.");
}

// As SaveConfig, over a config.cfg whose game is damaged or does not replay: that file is
// kept as config.cfg.bad, never as the backup, and the backup stays.
void SaveConfigOverDamagedFile(const std::string& path) {
  TiXmlDocument document;
  document.InsertEndChild(ConfigPackFromGlobals());
  if (!ConfigFile(path).SaveOverDamagedFile(document)) {
    TellPlayerOfFailedSave(FailedSaveReason(errno));
  }
}

// The game in progress and its clocks are gone; the scores and settings stay.
void ForgetSavedGame() {
  EraseUndoEntries(g_undoList, g_undoList.begin());
  g_player1Time = 0.0f;
  g_player2Time = 0.0f;
}

void ReadScoresAndClocks(const TiXmlElement& pack, const std::string& path) {
  ReadIntSetting(pack, "Player1Score", path, g_player1Score);
  ReadIntSetting(pack, "Player2Score", path, g_player2Score);
  g_player1Time = ReadClock(pack, "Player1Time");
  g_player2Time = ReadClock(pack, "Player2Time");
}

// Appends the saved moves to g_undoList; the scores and clocks are read with a game only.
void TakeSavedGame(std::vector<UndoEntry>& moves, const TiXmlElement& pack,
                   const std::string& path) {
  if (moves.empty()) {
    return;
  }
  g_undoList.insert(g_undoList.end(), std::make_move_iterator(moves.begin()),
                    std::make_move_iterator(moves.end()));
  ReadScoresAndClocks(pack, path);
}

}  // namespace

void SaveConfig() {
  const std::string path = DocumentsPath(kConfigFileName);
  if (path.empty()) {
    // Nothing is read or written without the folder, and the player hears of it as of a
    // folder that cannot be written.
    TellPlayerOfFailedSave("The game's folder cannot be made.");
    return;
  }
  // A save without the game would take the game from the next start, and then from the
  // backup too: the file is left holding the last game saved.
  if (const std::optional<UnsavableGame> unsavable = WhyGameIsUnsavable()) {
    std::printf("%s: the game in progress (%zu moves) is not saved because %s; the file keeps "
                "the last save\n",
                path.c_str(), g_undoList.size(), unsavable->reason);
    TellPlayerOfFailedSave(unsavable->toPlayer);
    return;
  }
  TiXmlDocument document;
  document.InsertEndChild(ConfigPackFromGlobals());
  if (!ConfigFile(path).Save(document)) {
    TellPlayerOfFailedSave(FailedSaveReason(errno));
  }
}

void LoadConfig() {
  g_playerToldOfFailedSave = false;
  const std::string path = DocumentsPath(kConfigFileName);
  if (path.empty()) {
    return;
  }
  TiXmlDocument document;
  const TiXmlElement* pack = ConfigFile(path).Load(document, "the settings keep their values");
  if (pack == nullptr) {
    return;
  }
  ReadSettings(*pack, path);
  std::string why;
  std::optional<std::vector<UndoEntry>> moves = SavedMoves(*pack, why);
  if (!moves) {
    ReportDamagedGame(path, why.c_str());
    SaveConfigOverDamagedFile(path);
    return;
  }
  TakeSavedGame(*moves, *pack, path);
}

void CheckSavedGameReplays() {
  const std::size_t move = FirstMoveThatDoesNotReplay(g_undoList, g_playerW);
  if (move == 0) {
    return;
  }
  const std::string path = DocumentsPath(kConfigFileName);
  // The scores and clocks go with the game: the backup's come with its game, or none.
  EraseUndoEntries(g_undoList, g_undoList.begin());
  g_player1Score = 0;
  g_player2Score = 0;
  g_player1Time = 0.0f;
  g_player2Time = 0.0f;
  TiXmlDocument document;
  const TiXmlElement* backup =
      path.empty()
          ? nullptr
          : BackedUpXmlFile(path, kConfigPack, kMaxConfigBytes, UnreplayableGameDamage)
                .LoadBackupInstead(document,
                                   "cannot be read (" + SavedGameDoesNotReplay(move) + ")");
  if (backup == nullptr) {
    DropUnreplayableGame(move);
    return;
  }
  ReadSettings(*backup, path);
  std::string damage;
  std::optional<std::vector<UndoEntry>> moves = SavedMoves(*backup, damage);
  TakeSavedGame(*moves, *backup, path);
}

void DropUnreplayableGame(std::size_t move) {
  const std::string path = DocumentsPath(kConfigFileName);
  ReportDamagedGame(path.empty() ? kConfigFileName : path, SavedGameDoesNotReplay(move).c_str());
  DropSavedGame();
}

void DropSavedGame() {
  ForgetSavedGame();
  // The file that holds the game is neither kept as the backup nor in place of a better one.
  const std::string path = DocumentsPath(kConfigFileName);
  if (IsRegularFile(path)) {
    SaveConfigOverDamagedFile(path);
  } else {
    SaveConfig();
  }
}

void ResetSavedGame() {
  ForgetSavedGame();
  SaveConfig();
}
