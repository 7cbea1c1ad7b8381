/*
 * Loads and saves one XML file with a backup beside it, using the XmlFiles and SafeFiles helpers.
 * Read wraps ReadXmlFile and turns a parse that the damage check rejects into kRefused while
 * keeping its root. Load tries the file, then ReadBackup, then hands back a refused root or
 * reports the failure. ReadBackup parses the backup into a separate document, so the caller's
 * document changes only once the backup reads whole, and then rewrites the file from the backup's
 * text. Save keeps the current file as the backup only when it reads whole.
 */
#include "platform/BackedUpXmlFile.h"

#include <cstdio>
#include <utility>

#include "platform/SafeFiles.h"

BackedUpXmlFile::BackedUpXmlFile(std::string path, const char* rootName, std::uintmax_t largestFile,
                                 DamageCheck damage)
    : m_path(std::move(path)),
      m_backupPath(BackupPathOf(m_path)),
      m_rootName(rootName),
      m_largestFile(largestFile),
      m_damage(damage) {}

XmlFileReading BackedUpXmlFile::Read(TiXmlDocument& document, const std::string& path) const {
  XmlFileReading reading = ReadXmlFile(document, path, m_rootName, m_largestFile);
  // Only a file that parsed reaches the damage check, and a refused file keeps its root set, which
  // Load relies on below.
  if (reading.outcome == XmlFileReading::kRead && m_damage != nullptr) {
    const std::string damage = m_damage(*reading.root);
    if (!damage.empty()) {
      reading.outcome = XmlFileReading::kRefused;
      reading.fault = "cannot be read (" + damage + ")";
    }
  }
  return reading;
}

const TiXmlElement* BackedUpXmlFile::Load(TiXmlDocument& document, const char* consequence) const {
  const XmlFileReading reading = Read(document, m_path);
  if (reading.outcome == XmlFileReading::kRead) {
    return reading.root;
  }
  // A file missing beside its backup was being replaced when the program was killed: the
  // backup is the last save known to be whole.
  const std::string fault =
      reading.outcome == XmlFileReading::kMissing ? std::string("is missing") : reading.fault;
  if (const TiXmlElement* root =
          ReadBackup(document, fault, reading.outcome == XmlFileReading::kRefused)) {
    return root;
  }
  if (reading.root != nullptr) {
    return reading.root;  // only the damage check refused it: the caller's fallback decides
  }
  ReportUnreadXmlFile(reading, m_path, consequence);
  return nullptr;
}

const TiXmlElement* BackedUpXmlFile::LoadBackupInstead(TiXmlDocument& document,
                                                       const std::string& fault) const {
  return ReadBackup(document, fault, true);
}

const TiXmlElement* BackedUpXmlFile::ReadBackup(TiXmlDocument& document, const std::string& fault,
                                                bool setFileAside) const {
  TiXmlDocument backupDocument;
  const XmlFileReading backup = Read(backupDocument, m_backupPath);
  if (backup.outcome != XmlFileReading::kRead) {
    if (backup.outcome != XmlFileReading::kMissing) {
      std::printf("%s %s; it cannot stand in for %s\n", m_backupPath.c_str(), backup.fault.c_str(),
                  m_path.c_str());
    }
    return nullptr;
  }
  std::printf("%s %s; the previous save %s is read instead\n", m_path.c_str(), fault.c_str(),
              m_backupPath.c_str());
  if (setFileAside) {
    ReplaceDamagedFile(m_path, backup.text);
  } else {
    ReplaceFileContents(m_path, backup.text);
  }
  // The caller's document is assigned only after the backup has read whole, so on every failure
  // above it stays untouched.
  document = backupDocument;
  return document.FirstChildElement(m_rootName);
}

bool BackedUpXmlFile::SaveOverDamagedFile(const TiXmlDocument& document) const {
  TiXmlPrinter printer;
  document.Accept(&printer);
  return ReplaceDamagedFile(m_path, printer.Str());
}

bool BackedUpXmlFile::Save(const TiXmlDocument& document) const {
  TiXmlDocument currentDocument;
  const XmlFileReading current = Read(currentDocument, m_path);
  if (current.outcome != XmlFileReading::kRead) {
    // A current file that does not read whole never becomes the backup, so the save goes through
    // SaveXmlFile instead.
    return SaveXmlFile(document, m_path);
  }
  TiXmlPrinter printer;
  document.Accept(&printer);
  return ReplaceFileKeepingBackup(m_path, printer.Str(), current.text);
}
