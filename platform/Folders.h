#pragma once

#include <string>

// The two folders the program works with. Both are given without a trailing slash.

// The read-only resource folder: the one set by SetResourceFolder (--resources), else
// "resources" beside the executable.
std::string ResourceFolder();

// The writable documents folder: the one set by SetDocumentsFolder (--documents), else
// $XDG_DATA_HOME/chess, else $HOME/.local/share/chess. It is created, with its parents, when
// missing. Empty when no folder can be named or created (with a console message); nothing
// should then be read or written there.
std::string DocumentsFolder();

// An empty folder restores the default.
void SetResourceFolder(const std::string& folder);
void SetDocumentsFolder(const std::string& folder);
