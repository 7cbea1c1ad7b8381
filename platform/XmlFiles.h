#pragma once

#include <tinyxml.h>

#include <cstddef>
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

// What becomes of a file that was refused.
enum class RefusedXmlFile {
  kSetAside,     // kept as NAME.bad: a file of the documents folder, which a save replaces
  kLeftInPlace,  // a resource: the game never writes its resources, which may be read-only
};

// What LoadXmlFile says of a file it could not read: the fault and `consequence` on one line,
// and a refused file set aside as `refused` says. Nothing for a missing file or one that was
// read.
void ReportUnreadXmlFile(const XmlFileReading& reading, const std::string& path,
                         const char* consequence,
                         RefusedXmlFile refused = RefusedXmlFile::kSetAside);

// Whether the reading of a document may stop after the element just closed: the reader has
// all it wants, and the rest of the text is neither checked nor kept.
using XmlEnough = std::function<bool(const TiXmlElement& closed)>;

// Where a text comes from, which decides how much of XML's looser side it may use.
enum class XmlOrigin {
  // A file that the game writes or ships: no document type, and an entity that XML does not
  // define is damage.
  kGameFile,
  // A server's answer, often written by hand: a document type without declarations of its
  // own (an external identifier only, never fetched) is passed over, and an entity reference
  // that XML does not define (&eacute;) stays in the text as it is written. In an attribute
  // value such a reference is dropped; no reader of such answers reads attributes.
  kWebAnswer,
};

// The most nodes (elements, texts, comments and processing instructions) of a document that
// ParseXmlText reads: the moves of the longest game config.cfg keeps, a few thousand nodes in
// the items of a feed that are read.
inline constexpr int kMaxXmlNodes = 20000;

// The longest piece of markup (a tag with its attributes, a comment) that ParseXmlText reads.
inline constexpr std::size_t kLongestXmlMarkup = 64 * 1024;

// Reads `text` (a file's or a server's answer) into `document` with expat, a strict
// streaming parser, never with TinyXML's own recursive one: the document must be well-formed
// XML in the encoding it declares (UTF-8, UTF-16, ISO-8859-1, windows-1252 or US-ASCII;
// UTF-8 without a declaration), with no document type declaration but as `origin`
// allows, no deeper, wider or longer in any one piece of markup than the game's own files ever
// are, and within a bound of nodes of every kind. TinyXML holds the document in UTF-8 (as it
// would have parsed it: blank text dropped, other text trimmed, with its runs of white space
// made one space) for the readers and the printer. Time and memory are linear in the length of
// the text. With `enough`, reading stops once it answers true, and nothing after that point is
// checked. On failure `why` says what is wrong, never quoting the text. Every XML text the
// program reads passes here.
[[nodiscard]] bool ParseXmlText(TiXmlDocument& document, const std::string& text, std::string& why,
                                const XmlEnough& enough = nullptr,
                                XmlOrigin origin = XmlOrigin::kGameFile);

// Prints `document` and replaces the file at `path` with it whole (ReplaceFileContents).
bool SaveXmlFile(const TiXmlDocument& document, const std::string& path);
