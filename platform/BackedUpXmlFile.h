#pragma once

#include <tinyxml.h>

#include <cstdint>
#include <string>

#include "platform/XmlFiles.h"

// An XML file of the documents folder whose loss would cost the player (the settings and the
// saved game, the user defaults). Every save keeps the file it replaces, when that one is
// whole, as NAME.bak (ReplaceFileKeepingBackup), and a damaged or missing file is read from
// that backup instead. A damaged file never becomes the backup. Main thread only.
class BackedUpXmlFile {
 public:
  // Why an element that parsed is still no whole file of this kind ("move 3 is damaged"), or
  // empty when it is whole.
  using DamageCheck = std::string (*)(const TiXmlElement& root);

  // The reader refuses a file larger than `largestFile`, the largest its writer makes.
  BackedUpXmlFile(std::string path, const char* rootName, std::uintmax_t largestFile,
                  DamageCheck damage = nullptr);

  // Reads the file into `document` and returns its root element. When the file is damaged
  // or missing and the backup is whole, one line says so, a damaged file is set aside as
  // NAME.bad, and the backup is read and written back under the file's name. When the backup
  // cannot help either (a line says why, unless there is none), the file is treated as
  // LoadXmlFile treats it (reported with `consequence`, set aside, null; quietly null without
  // a file), except that a file only the damage check refuses is returned as it is, for the
  // caller's own fallback.
  const TiXmlElement* Load(TiXmlDocument& document, const char* consequence) const;

  // Reads the backup in place of the file, which its caller found damaged (`fault` says how,
  // after the file's path): when the backup is whole, one line says so, the file is set aside
  // as NAME.bad and the backup is written back under its name; returns the backup's root.
  // Null, with `document` and the file untouched, when the backup cannot stand in (a line
  // says why, unless there is none).
  const TiXmlElement* LoadBackupInstead(TiXmlDocument& document, const std::string& fault) const;

  // Replaces the file with `document`, keeping the file it replaces as the backup when it is
  // whole. On failure a message names the file, both files stay, errno says why and the
  // answer is false.
  bool Save(const TiXmlDocument& document) const;

  // As Save, over a file its caller found damaged, which is set aside as NAME.bad
  // (ReplaceDamagedFile) and never becomes the backup; the backup stays as it is.
  bool SaveOverDamagedFile(const TiXmlDocument& document) const;

 private:
  // Reads `path` into `document`; the fault is set when it parsed but the damage check
  // refuses it, and then the outcome is kRefused though `root` is set.
  XmlFileReading Read(TiXmlDocument& document, const std::string& path) const;
  const TiXmlElement* ReadBackup(TiXmlDocument& document, const std::string& fault,
                                 bool setFileAside) const;

  std::string m_path;
  std::string m_backupPath;
  const char* m_rootName;
  std::uintmax_t m_largestFile;
  DamageCheck m_damage;
};
