#pragma once

#include <string>

// The resource folder followed by "/": names such as "data/font/TIMCYR.TTF" are appended.
std::string ResourcePath();

// The full path of `name` in the documents folder, with one "/" between folder and name;
// empty when there is no documents folder, and nothing should be read or written then.
std::string DocumentsPath(const std::string& name);

// Opens a web address in the shell's in-application browser; nothing is learned of the page.
// An empty address opens nothing and says so in one line.
void OpenURL(const std::string& url);
