#include "platform/XmlFiles.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/SafeFiles.h"

const TiXmlElement* LoadXmlFile(TiXmlDocument& document, const std::string& path,
                                const char* rootName, const char* consequence) {
  if (!document.LoadFile(path.c_str())) {
    if (document.ErrorId() != TiXmlBase::TIXML_ERROR_OPENING_FILE) {
      std::printf("%s cannot be read (%s, line %d); %s\n", path.c_str(), document.ErrorDesc(),
                  document.ErrorRow(), consequence);
      SetDamagedFileAside(path);
    } else if (std::error_code error; std::filesystem::exists(path, error)) {
      std::printf("%s cannot be opened; %s\n", path.c_str(), consequence);
    }
    return nullptr;
  }
  const TiXmlElement* root = document.FirstChildElement(rootName);
  if (root == nullptr) {
    std::printf("%s holds no %s; %s\n", path.c_str(), rootName, consequence);
    SetDamagedFileAside(path);
  }
  return root;
}

bool SaveXmlFile(const TiXmlDocument& document, const std::string& path) {
  TiXmlPrinter printer;
  document.Accept(&printer);
  return ReplaceFileContents(path, printer.Str());
}
