#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "GameGlobalsSnapshot.h"
#include "platform/Folders.h"
#include "platform/TemporaryFolder.h"
#include "states/Config.h"

// Every config test works in a documents folder of its own and leaves the globals as it
// found them.
class ConfigFileTest : public testing::Test {
 protected:
  ConfigFileTest() { SetDocumentsFolder(m_documents.Path()); }
  ~ConfigFileTest() override { SetDocumentsFolder(""); }

  std::string ConfigPath() const { return m_documents.File(kConfigFileName); }
  std::string BadPath() const { return ConfigPath() + ".bad"; }

  static std::string Read(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
  }
  void WriteConfig(const std::string& text) const {
    std::ofstream(ConfigPath(), std::ios::binary) << text;
  }

  // What a fresh start of the program holds before it reads "config.cfg".
  static void RestartProgram() { SetFreshProgramGlobals(); }

  GameGlobalsSnapshot m_snapshot;
  TemporaryFolder m_documents;
};
