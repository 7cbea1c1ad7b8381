#pragma once

#include <string>

// How picture names are split into base and extension, and how a mask is named.
namespace ImageLib {

struct ImageName {
  std::string base;       // the name without its extension
  std::string extension;  // from the last "." on, dot included; empty when there is none
};

// The separator is the last "/" or the last "\"; when the name has both, the earlier of the
// two. A "." counts as the extension's start only when it lies after the separator, so a
// folder with a dot in its name does not give the file an extension.
ImageName SplitImageName(const std::string& name);

// Equal length and equal letters regardless of case.
bool SameExtension(const std::string& a, const std::string& b);

// The extension in lower case: the file that is opened always carries it so.
std::string LowerCase(const std::string& text);

// The first place a mask is looked for: "_" put in front of the file part of the name
// ("data/Figurs/pw.png" -> "data/Figurs/_pw.png").
std::string PrefixedMaskName(const std::string& name);

}  // namespace ImageLib
