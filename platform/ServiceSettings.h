#pragma once

#include <map>
#include <string>

// The hosts, keys, ids and secrets of the online services. They never live in the
// repository: they are read from "services.ini" in the documents folder, or from the file
// named by --services FILE. Lines are `key = value`; a `[section]` line prefixes the keys
// after it with "section."; '#' or ';' starts a comment line; a UTF-8 byte-order mark before
// the first line is skipped. With no file, every service is off. Values are never logged.
// Main thread only.
class ServiceSettings {
 public:
  ServiceSettings() = default;
  explicit ServiceSettings(std::map<std::string, std::string> values);

  // Reads `path`; a missing file gives no values, silently; a file that cannot be read, or a
  // line that is not `key = value`, is reported by line number (never by its text). Sections
  // and keys that the program does not read are named in one line, so that a misspelt one is
  // seen; they are kept all the same.
  static ServiceSettings ReadFile(const std::string& path);

  bool Has(const std::string& key) const;
  // The value of `key`, or empty when there is none.
  std::string Get(const std::string& key) const;

 private:
  std::map<std::string, std::string> m_values;
};

// The settings in use, read on first use from the file set by SetServicesFile, else from
// "services.ini" in the documents folder.
const ServiceSettings& Services();

// Names the settings file (--services); empty restores the default. The next Services()
// reads it again.
void SetServicesFile(const std::string& path);

// The settings file as lines name it: the file given to SetServicesFile, else "services.ini".
const std::string& ServicesFileName();

// Prints "<service>: off (<why>)", with "services.ini" in `why` naming ServicesFileName(), the
// first time it is called for `service` while these
// settings are in use, nothing after; other settings put in use (SetServicesFile, a test's
// ScopedServiceSettings) may turn a service off for another reason, which is said again.
void ServiceOff(const std::string& service, const std::string& why);

// Puts settings in use for the lifetime of this object (tests), then restores the ones before.
class ScopedServiceSettings {
 public:
  explicit ScopedServiceSettings(std::map<std::string, std::string> values);
  ~ScopedServiceSettings();
  ScopedServiceSettings(const ScopedServiceSettings&) = delete;
  ScopedServiceSettings& operator=(const ScopedServiceSettings&) = delete;

 private:
  const ServiceSettings* m_previous;
  ServiceSettings m_settings;
};

// The name of the settings file in the documents folder.
inline constexpr const char* kServicesFileName = "services.ini";
