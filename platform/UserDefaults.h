#pragma once

#include <map>
#include <string>

// Small named values that the shell keeps between runs (whether the invitation is still
// offered, whether the player subscribed), in an XML file:
//   <UserDefaults><value key="OneFBInvite" text="0" /></UserDefaults>
// Keys and values are UTF-8 text without NUL characters, and come back exactly as stored.
// Every change is written at once, whole, through a temporary file, keeping the file before
// as "<file>.bak". A file that cannot be parsed is reported, set aside as "<file>.bad" and
// read from that backup, or as empty when the backup cannot be read either.
class UserDefaults {
 public:
  // Reads `path`; an empty path keeps the values in memory only.
  explicit UserDefaults(std::string path);

  const std::string& Path() const { return m_path; }
  bool Contains(const std::string& key) const;
  // The value stored under `key`, or `absent` when there is none (or it is no bool).
  bool GetBool(const std::string& key, bool absent) const;
  std::string GetString(const std::string& key, const std::string& absent) const;

  void SetBool(const std::string& key, bool value);
  // Refuses, with a line on the console, a key or value that is not UTF-8 text.
  void SetString(const std::string& key, const std::string& value);
  void Remove(const std::string& key);

 private:
  void Load();
  void Save() const;

  std::string m_path;
  std::map<std::string, std::string> m_values;
};

// The name of the user defaults file in the documents folder.
inline constexpr const char* kUserDefaultsFileName = "UserDefaults.xml";

// The user defaults of the documents folder in use; read again when that folder changes.
UserDefaults& StandardUserDefaults();
