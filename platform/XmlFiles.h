#pragma once

#include <tinyxml.h>

#include <cstdint>
#include <functional>
#include <string>

// Reads the XML file at `path` into `document` (ParseXmlText) and returns its first element
// named `rootName`. Returns null when there is no such file (quietly), and when the file is no
// regular file, is larger than `largestFile` (the largest its writer makes), cannot be opened,
// is empty, is refused by ParseXmlText or holds no such element; then a message names the file,
// says why and ends with `consequence` ("the settings keep their values"), and a regular file that
// was refused is set aside as `path` + ".bad" so that the next save keeps the evidence. Time and
// memory stay linear in the size of the file.
const TiXmlElement* LoadXmlFile(TiXmlDocument& document, const std::string& path,
                                const char* rootName, const char* consequence,
                                std::uintmax_t largestFile);

// What ReadXmlFile found.
struct XmlFileReading {
  enum Outcome {
    kMissing,   // there is no such file
    kNotAFile,  // a folder, a pipe or an unreadable file stands under its name
    kRefused,   // a damaged file, or no file of ours
    kRead,
  };
  Outcome outcome = kMissing;
  std::string fault;  // kNotAFile and kRefused: what is wrong, after the path on the console
  const TiXmlElement* root = nullptr;  // kRead: the element named as asked, in the document
  std::string text;                    // kRead: the file's bytes
};

// Reads and checks the file as LoadXmlFile does, but says nothing and sets nothing aside.
// With `rootName` null any well-formed document is read, whatever its elements, and `root`
// stays null.
XmlFileReading ReadXmlFile(TiXmlDocument& document, const std::string& path, const char* rootName,
                           std::uintmax_t largestFile);

// What LoadXmlFile says of a file it could not read: the fault and `consequence` on one line,
// and a refused file set aside. Nothing for a missing file or one that was read.
void ReportUnreadXmlFile(const XmlFileReading& reading, const std::string& path,
                         const char* consequence);

// Whether the reading of a document may stop after the element just closed: the reader has
// all it wants, and the rest of the text is neither checked nor kept.
using XmlEnough = std::function<bool(const TiXmlElement& closed)>;

// Reads `text` (a file's or a server's answer) into `document` with expat, a strict
// streaming parser, never with TinyXML's own recursive one: the document must be well-formed
// UTF-8 XML without a document type declaration, no deeper, wider or longer in any one piece
// of markup than the game's own files ever are, and within a bound of nodes. TinyXML holds
// the document (as it would have parsed it: blank text dropped, other text trimmed, with its
// runs of white space made one space) for the readers and the printer. Time and memory are
// linear in the length of the text. With `enough`, reading stops once it answers true. On
// failure `why` says what is wrong, never quoting the text. Every XML text the program reads
// passes here.
[[nodiscard]] bool ParseXmlText(TiXmlDocument& document, const std::string& text, std::string& why,
                                const XmlEnough& enough = nullptr);

// Prints `document` and replaces the file at `path` with it whole (ReplaceFileContents).
bool SaveXmlFile(const TiXmlDocument& document, const std::string& path);
