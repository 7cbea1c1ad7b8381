#pragma once

#include <tinyxml.h>

#include <string>

// Reads the XML file at `path` into `document` and returns its first element named
// `rootName`. Returns null when there is no such file (quietly), and when the file is no
// regular file, is too large, cannot be opened or parsed, nests too deep for the parser or
// holds no such element; then a message names the file and ends with `consequence` ("the
// settings keep their values"), and a regular file that was refused is set aside as `path` +
// ".bad" so that the next save keeps the evidence.
const TiXmlElement* LoadXmlFile(TiXmlDocument& document, const std::string& path,
                                const char* rootName, const char* consequence);

// Parses `text` (a file's or a server's answer) into `document`, refusing text that nests
// deeper than the parser can take. On failure `why` says what is wrong, never quoting the text.
[[nodiscard]] bool ParseXmlText(TiXmlDocument& document, const std::string& text, std::string& why);

// Prints `document` and replaces the file at `path` with it whole (ReplaceFileContents).
bool SaveXmlFile(const TiXmlDocument& document, const std::string& path);
