/*
 * Reads a settings file of `key = value` lines into one flat map whose keys carry their section as
 * "section.key", and hands it out through Services(). The file is read once, on the first
 * Services() call, and cached in g_fileSettings; SetServicesFile drops that cache so the next call
 * reads again. While a ScopedServiceSettings lives, its settings are served instead. ServiceOff
 * reports each service once, and the record of what was reported is cleared whenever the settings
 * in use change.
 */
#include "platform/ServiceSettings.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "platform/Folders.h"
#include "platform/SafeFiles.h"

namespace {

// A settings file is a few dozen short lines; anything far larger is not one.
constexpr std::streamoff kLargestFile = 64 * 1024;
constexpr const char* kByteOrderMark = "\xEF\xBB\xBF";

// The path given to SetServicesFile; when empty, the file is looked for in the documents folder.
std::string g_servicesFile;
// Empty until the first Services() call without an override; reset by SetServicesFile.
std::optional<ServiceSettings> g_fileSettings;
// Not owned: it points into the innermost live ScopedServiceSettings, and each destructor puts
// back the pointer it found, so scopes must end in reverse order.
const ServiceSettings* g_override = nullptr;
std::set<std::string> g_servicesSaidOff;

// Strips spaces, tabs and carriage returns from both ends; a line of only those gives an empty
// string. For example "  a b\r" gives "a b".
std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) {
    return {};
  }
  const size_t last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// Every key the program reads, by section.
const std::map<std::string, std::set<std::string>>& KnownKeys() {
  static const std::map<std::string, std::set<std::string>> known{
      {"links", {"facebook", "twitter", "apps"}},
      {"news", {"feed", "site"}},
      {"social", {"app_id"}},
      {"subscription", {"server"}},
      {"analytics", {"key"}},
      {"ads", {"phoneBanner", "tabletBanner", "phoneInterstitial", "tabletInterstitial"}},
      {"networkA", {"appId", "pid"}},
      {"networkB", {"appId", "secretKey"}},
      {"promotion", {"token", "secret"}},
      {"posting", {"apiHost", "webHost", "consumerKey", "consumerSecret", "statusLink"}},
  };
  return known;
}

// A name from the file as a console line may show it: a byte that is not printable ASCII
// becomes '?', so that no name can move the cursor or colour the console.
std::string Printable(std::string text) {
  for (char& c : text) {
    // When char is signed, bytes from 0x80 up are negative and caught by the first test; the
    // second catches DEL.
    if (c < ' ' || c > '~') {
      c = '?';
    }
  }
  return text;
}

// Notes `section` (and `key` in it, unless empty) in `unknown` when the program reads no such
// section or key; a section is noted once, not each of its keys.
void NoteIfUnknown(const std::string& section, const std::string& key,
                   std::vector<std::string>& unknown) {
  const auto found = KnownKeys().find(section);
  std::string name;
  // With no section, a bare key is never known and is named as it stands. Under an unknown section
  // every key gives the same "[section]" name, and the duplicate check below keeps it once.
  if (found == KnownKeys().end()) {
    name = section.empty() ? key : "[" + section + "]";
  } else if (!key.empty() && found->second.count(key) == 0) {
    name = section + "." + key;
  }
  // Duplicates are compared after sanitising, so two names that differ only in unprintable bytes
  // are noted once.
  name = Printable(name);
  if (!name.empty() && std::find(unknown.begin(), unknown.end(), name) == unknown.end()) {
    unknown.push_back(name);
  }
}

std::string SettingsPath() {
  if (!g_servicesFile.empty()) {
    return g_servicesFile;
  }
  const std::string documents = DocumentsFolder();
  // Empty when there is no documents folder.
  return documents.empty() ? std::string() : documents + "/" + kServicesFileName;
}

}  // namespace

ServiceSettings::ServiceSettings(std::map<std::string, std::string> values)
    : m_values(std::move(values)) {}

ServiceSettings ServiceSettings::ReadFile(const std::string& path) {
  std::map<std::string, std::string> values;
  std::ifstream file;
  if (IsRegularFile(path)) {
    // Opening at the end makes tellg below give the file's size; a path that is not a regular file
    // is never opened and counts as unreadable.
    file.open(path, std::ios::binary | std::ios::ate);
  }
  if (!file.is_open()) {
    // Only a file named explicitly is reported; a missing default file leaves every service off
    // silently.
    if (!g_servicesFile.empty() && path == g_servicesFile) {
      std::printf("%s: cannot be read; every online service is off\n", path.c_str());
    }
    return ServiceSettings(std::move(values));
  }
  if (file.tellg() > kLargestFile) {
    std::printf("%s: larger than any settings file; every online service is off\n", path.c_str());
    return ServiceSettings(std::move(values));
  }
  // Back to the start after measuring the size.
  file.seekg(0);
  std::string section;
  std::string line;
  std::vector<std::string> unknown;
  // Blank and comment lines are counted too, so reported numbers match the file's own lines.
  for (int number = 1; std::getline(file, line); ++number) {
    if (number == 1 && line.rfind(kByteOrderMark, 0) == 0) {
      line.erase(0, std::strlen(kByteOrderMark));  // some editors begin UTF-8 files with it
    }
    line = Trimmed(line);
    // Only whole lines are comments: a '#' or ';' after a value stays part of the value.
    if (line.empty() || line[0] == '#' || line[0] == ';') {
      continue;
    }
    if (line.front() == '[' && line.back() == ']') {
      // "[]" gives an empty section, so the keys after it get no prefix again.
      section = Trimmed(line.substr(1, line.size() - 2));
      NoteIfUnknown(section, "", unknown);
      continue;
    }
    const size_t equals = line.find('=');
    // The key ends at the first '=' and the value may hold more, as in "server = a=b", which gives
    // "a=b". A line with no '=', or nothing before it, has an empty key and is reported.
    const std::string key = equals == std::string::npos ? "" : Trimmed(line.substr(0, equals));
    if (key.empty()) {
      std::printf("%s: line %d is not `key = value`; it is ignored\n", path.c_str(), number);
      continue;
    }
    // A later line with the same key replaces the earlier value. An empty value is kept, but Has
    // reports it as absent.
    values[section.empty() ? key : section + "." + key] = Trimmed(line.substr(equals + 1));
    NoteIfUnknown(section, key, unknown);
  }
  if (!unknown.empty()) {
    std::string names;
    for (const std::string& name : unknown) {
      names += (names.empty() ? "" : ", ") + name;
    }
    std::printf("%s: unknown sections and keys are passed over: %s\n", path.c_str(), names.c_str());
  }
  return ServiceSettings(std::move(values));
}

bool ServiceSettings::Has(const std::string& key) const {
  const auto found = m_values.find(key);
  // A key that is present with an empty value counts as absent.
  return found != m_values.end() && !found->second.empty();
}

std::string ServiceSettings::Get(const std::string& key) const {
  const auto found = m_values.find(key);
  return found != m_values.end() ? found->second : std::string();
}

const ServiceSettings& Services() {
  if (g_override != nullptr) {
    return *g_override;
  }
  if (!g_fileSettings) {
    g_fileSettings = ServiceSettings::ReadFile(SettingsPath());
  }
  return *g_fileSettings;
}

void SetServicesFile(const std::string& path) {
  g_servicesFile = path;
  g_fileSettings.reset();
  g_servicesSaidOff.clear();
}

const std::string& ServicesFileName() {
  static const std::string defaultName = kServicesFileName;
  // The returned reference is to g_servicesFile itself, so its text changes at the next
  // SetServicesFile.
  return g_servicesFile.empty() ? defaultName : g_servicesFile;
}

void ServiceOff(const std::string& service, const std::string& why) {
  // insert reports false when the service was already reported since the settings last changed.
  if (!g_servicesSaidOff.insert(service).second) {
    return;
  }
  std::string named = why;
  const std::string defaultName = kServicesFileName;
  for (size_t at = named.find(defaultName); at != std::string::npos;
       at = named.find(defaultName, at + ServicesFileName().size())) {
    named.replace(at, defaultName.size(), ServicesFileName());
  }
  std::printf("%s: off (%s)\n", service.c_str(), named.c_str());
}

ScopedServiceSettings::ScopedServiceSettings(std::map<std::string, std::string> values)
    : m_previous(g_override), m_settings(std::move(values)) {
  g_override = &m_settings;
  // A service that was off under the settings before is reported again under these.
  g_servicesSaidOff.clear();
}

ScopedServiceSettings::~ScopedServiceSettings() {
  g_override = m_previous;
  g_servicesSaidOff.clear();
}
