#include "states/Config.h"

#include <tinyxml.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <utility>

#include "engine/Paths.h"
#include "platform/SafeFiles.h"
#include "platform/XmlFiles.h"
#include "states/GameGlobals.h"
#include "states/UndoEntry.h"

namespace {

constexpr const char* kConfigPack = "ConfigPack";
constexpr const char* kUndo = "undo";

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

// An integer attribute; 0 when it is missing or no number.
int ReadInt(const TiXmlElement& element, const char* name) {
  int value = 0;
  element.Attribute(name, &value);
  return value;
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

void ReadSettings(const TiXmlElement& pack) {
  g_soundFX = ReadInt(pack, "SoundFX") != 0;
  g_music = ReadInt(pack, "Music") != 0;
  g_twoPlayer = ReadInt(pack, "TwoPlayer") != 0;
  g_playerW = ReadInt(pack, "PlayerW") != 0;
  g_strength = ReadInt(pack, "Strength");
}

UndoEntry ReadUndoEntry(const TiXmlElement& undo) {
  const char* hod = undo.Attribute("hod");
  return UndoEntry{hod != nullptr ? hod : "", ReadInt(undo, "kill"), ReadInt(undo, "queen")};
}

// Appends the saved moves to g_undoList; false, with nothing appended, when one is damaged.
bool ReadSavedMoves(const TiXmlElement& pack, const std::string& path) {
  const std::size_t entriesBefore = g_undoList.size();
  int number = 0;
  for (const TiXmlElement* undo = pack.FirstChildElement(kUndo); undo != nullptr;
       undo = undo->NextSiblingElement(kUndo)) {
    ++number;
    UndoEntry entry = ReadUndoEntry(*undo);
    if (!IsWellFormedUndoEntry(entry)) {
      std::printf(
          "%s: move %d is damaged (hod \"%.16s\", kill %d, queen %d); the saved game is "
          "dropped, the settings are kept\n",
          path.c_str(), number, entry.hod.c_str(), entry.kill, entry.queen);
      g_undoList.resize(entriesBefore);
      return false;
    }
    g_undoList.push_back(std::move(entry));
  }
  return true;
}

void ReadScoresAndClocks(const TiXmlElement& pack) {
  g_player1Score = ReadInt(pack, "Player1Score");
  g_player2Score = ReadInt(pack, "Player2Score");
  g_player1Time = ReadClock(pack, "Player1Time");
  g_player2Time = ReadClock(pack, "Player2Time");
}

}  // namespace

void SaveConfig() {
  const std::string path = DocumentsPath(kConfigFileName);
  if (path.empty()) {
    return;
  }
  TiXmlDocument document;
  document.InsertEndChild(ConfigPackFromGlobals());
  SaveXmlFile(document, path);
}

void LoadConfig() {
  const std::string path = DocumentsPath(kConfigFileName);
  if (path.empty()) {
    return;
  }
  TiXmlDocument document;
  const TiXmlElement* pack =
      LoadXmlFile(document, path, kConfigPack, "the settings keep their values");
  if (pack == nullptr) {
    return;
  }
  ReadSettings(*pack);
  if (!ReadSavedMoves(*pack, path)) {
    SetDamagedFileAside(path);
    SaveConfig();
    return;
  }
  if (pack->FirstChildElement(kUndo) != nullptr) {
    ReadScoresAndClocks(*pack);
  }
}

void ResetSavedGame() {
  EraseUndoEntries(g_undoList, g_undoList.begin());
  g_player1Time = 0.0f;
  g_player2Time = 0.0f;
  SaveConfig();
}
