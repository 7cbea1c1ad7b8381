#include "platform/UserDefaults.h"

#include <tinyxml.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <utility>

#include "platform/BackedUpXmlFile.h"
#include "platform/Folders.h"
#include "platform/Utf8Text.h"

namespace {

constexpr const char* kRootElement = "UserDefaults";
constexpr const char* kValueElement = "value";
// The parser keeps an attribute's white space as it is, where it would trim and condense
// an element's text.
constexpr const char* kTextAttribute = "text";

// The file holds a few short values; a larger one is no file of ours, and reading it would
// hold up the start.
constexpr std::uintmax_t kLargestFile = std::uintmax_t{1} << 20;

BackedUpXmlFile File(const std::string& path) {
  return BackedUpXmlFile(path, kRootElement, kLargestFile);
}

// What the file can hold and give back unchanged: UTF-8 text without the control characters
// that XML cannot carry, not even as a character reference (all but tab and line ends).
bool IsStorable(const std::string& text) {
  const bool hasControl = std::any_of(text.begin(), text.end(), [](char c) {
    return static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r';
  });
  return !hasControl && MalformedUtf8(text).empty();
}

// The value's text; files of earlier versions hold it as the element's text.
std::string ValueText(const TiXmlElement& value) {
  if (const char* text = value.Attribute(kTextAttribute)) {
    return text;
  }
  const char* text = value.GetText();
  return text != nullptr ? text : "";
}

}  // namespace

UserDefaults::UserDefaults(std::string path) : m_path(std::move(path)) {
  Load();
}

bool UserDefaults::Contains(const std::string& key) const {
  return m_values.contains(key);
}

bool UserDefaults::GetBool(const std::string& key, bool absent) const {
  const std::string value = GetString(key, "");
  if (value == "1") {
    return true;
  }
  if (value == "0") {
    return false;
  }
  return absent;
}

std::string UserDefaults::GetString(const std::string& key, const std::string& absent) const {
  const auto found = m_values.find(key);
  return found != m_values.end() ? found->second : absent;
}

void UserDefaults::SetBool(const std::string& key, bool value) {
  SetString(key, value ? "1" : "0");
}

void UserDefaults::SetString(const std::string& key, const std::string& value) {
  if (!IsStorable(key) || !IsStorable(value)) {
    std::printf(
        "user defaults: a key or value that is not UTF-8 text without control characters cannot "
        "be kept; "
        "nothing changes\n");
    return;
  }
  m_values[key] = value;
  Save();
}

void UserDefaults::Remove(const std::string& key) {
  if (m_values.erase(key) > 0) {
    Save();
  }
}

void UserDefaults::Load() {
  if (m_path.empty()) {
    return;
  }
  TiXmlDocument document;
  const TiXmlElement* root = File(m_path).Load(document, "the user defaults start empty");
  if (root == nullptr) {
    return;
  }
  for (const TiXmlElement* value = root->FirstChildElement(kValueElement); value != nullptr;
       value = value->NextSiblingElement(kValueElement)) {
    const char* key = value->Attribute("key");
    if (key == nullptr) {
      std::printf("%s: a value without a key is skipped\n", m_path.c_str());
      continue;
    }
    m_values[key] = ValueText(*value);
  }
}

void UserDefaults::Save() const {
  if (m_path.empty()) {
    return;
  }
  TiXmlElement root(kRootElement);
  for (const auto& [key, text] : m_values) {
    TiXmlElement value(kValueElement);
    value.SetAttribute("key", key.c_str());
    value.SetAttribute(kTextAttribute, text.c_str());
    root.InsertEndChild(value);
  }
  TiXmlDocument document;
  document.InsertEndChild(root);
  File(m_path).Save(document);
}

UserDefaults& StandardUserDefaults() {
  static std::unique_ptr<UserDefaults> standard;
  const std::string folder = DocumentsFolder();
  const std::string path = folder.empty() ? std::string() : folder + "/" + kUserDefaultsFileName;
  if (!standard || standard->Path() != path) {
    standard = std::make_unique<UserDefaults>(path);
  }
  return *standard;
}
