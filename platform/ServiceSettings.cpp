#include "platform/ServiceSettings.h"

#include <cstdio>
#include <fstream>
#include <optional>
#include <set>
#include <utility>

#include "platform/Folders.h"
#include "platform/SafeFiles.h"

namespace {

// A settings file is a few dozen short lines; anything far larger is not one.
constexpr std::streamoff kLargestFile = 64 * 1024;

std::string g_servicesFile;
std::optional<ServiceSettings> g_fileSettings;
const ServiceSettings* g_override = nullptr;
std::set<std::string> g_servicesSaidOff;

std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) {
    return {};
  }
  const size_t last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

std::string SettingsPath() {
  if (!g_servicesFile.empty()) {
    return g_servicesFile;
  }
  const std::string documents = DocumentsFolder();
  return documents.empty() ? std::string() : documents + "/" + kServicesFileName;
}

}  // namespace

ServiceSettings::ServiceSettings(std::map<std::string, std::string> values)
    : m_values(std::move(values)) {}

ServiceSettings ServiceSettings::ReadFile(const std::string& path) {
  std::map<std::string, std::string> values;
  std::ifstream file;
  if (IsRegularFile(path)) {
    file.open(path, std::ios::binary | std::ios::ate);
  }
  if (!file.is_open()) {
    if (!g_servicesFile.empty() && path == g_servicesFile) {
      std::printf("%s: cannot be read; every online service is off\n", path.c_str());
    }
    return ServiceSettings(std::move(values));
  }
  if (file.tellg() > kLargestFile) {
    std::printf("%s: larger than any settings file; every online service is off\n", path.c_str());
    return ServiceSettings(std::move(values));
  }
  file.seekg(0);
  std::string section;
  std::string line;
  for (int number = 1; std::getline(file, line); ++number) {
    line = Trimmed(line);
    if (line.empty() || line[0] == '#' || line[0] == ';') {
      continue;
    }
    if (line.front() == '[' && line.back() == ']') {
      section = Trimmed(line.substr(1, line.size() - 2));
      continue;
    }
    const size_t equals = line.find('=');
    const std::string key = equals == std::string::npos ? "" : Trimmed(line.substr(0, equals));
    if (key.empty()) {
      std::printf("%s: line %d is not `key = value`; it is ignored\n", path.c_str(), number);
      continue;
    }
    values[section.empty() ? key : section + "." + key] = Trimmed(line.substr(equals + 1));
  }
  return ServiceSettings(std::move(values));
}

bool ServiceSettings::Has(const std::string& key) const {
  const auto found = m_values.find(key);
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

void ServiceOff(const std::string& service, const std::string& why) {
  if (g_servicesSaidOff.insert(service).second) {
    std::printf("%s: off (%s)\n", service.c_str(), why.c_str());
  }
}

ScopedServiceSettings::ScopedServiceSettings(std::map<std::string, std::string> values)
    : m_previous(g_override), m_settings(std::move(values)) {
  g_override = &m_settings;
  g_servicesSaidOff.clear();
}

ScopedServiceSettings::~ScopedServiceSettings() {
  g_override = m_previous;
  g_servicesSaidOff.clear();
}
