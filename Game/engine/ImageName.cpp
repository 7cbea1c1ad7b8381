/*
 * Splits picture names at the last dot after the separator and builds mask names; SplitImageName
 * and PrefixedMaskName both find the separator through SeparatorPosition, so "/" and "\" count
 * alike.
 */
#include "engine/ImageName.h"

#include <algorithm>
#include <cctype>

namespace ImageLib {
namespace {

// Position of the separator, or npos when the name has none.
std::string::size_type SeparatorPosition(const std::string& name) {
  const auto slash = name.rfind('/');
  const auto backSlash = name.rfind('\\');
  if (slash == std::string::npos) {
    return backSlash;
  }
  if (backSlash == std::string::npos) {
    return slash;
  }
  // When both are present the earlier wins: in "a/b\c.d" slash is at 1 and backslash at 3, so 1 is
  // returned.
  return std::min(slash, backSlash);
}

}  // namespace

ImageName SplitImageName(const std::string& name) {
  const auto separator = SeparatorPosition(name);
  const auto dot = name.rfind('.');
  // In "data.v1/pic" the dot (4) lies before the separator (7), so the whole name becomes the
  // base.
  const bool hasExtension =
      dot != std::string::npos && (separator == std::string::npos || dot > separator);
  if (!hasExtension) {
    return {name, ""};
  }
  return {name.substr(0, dot), name.substr(dot)};
}

std::string LowerCase(const std::string& text) {
  std::string lower = text;
  // The cast to unsigned char keeps bytes above 127 from reaching std::tolower as negative values.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

bool SameExtension(const std::string& a, const std::string& b) {
  return a.size() == b.size() && LowerCase(a) == LowerCase(b);
}

std::string PrefixedMaskName(const std::string& name) {
  const auto separator = SeparatorPosition(name);
  const auto filePart = separator == std::string::npos ? 0 : separator + 1;
  return name.substr(0, filePart) + "_" + name.substr(filePart);
}

}  // namespace ImageLib
