/*
 * Measures the seen-news file by printing documents with TinyXML and subtracting their sizes, so
 * each count includes whatever the printer puts around an element. SeenNewsDocument builds the one
 * tree that both these measures and the file's writer print. The frame and the cost of each title
 * are both derived from the cost of one empty title.
 */
#include "shell/SeenNewsFile.h"

#include "platform/XmlFiles.h"

namespace {

std::size_t PrintedBytes(const std::vector<std::string>& titles) {
  TiXmlPrinter printer;
  SeenNewsDocument(titles).Accept(&printer);
  return printer.Size();
}

// The bytes of one title with an empty text.
std::size_t EmptyTitleBytes() {
  // A second empty title adds exactly one element's markup, so the difference isolates it; it is
  // computed once per process.
  static const std::size_t bytes = PrintedBytes({"", ""}) - PrintedBytes({""});
  return bytes;
}

}  // namespace

TiXmlDocument SeenNewsDocument(const std::vector<std::string>& titles) {
  TiXmlDocument document;
  TiXmlElement* news = document.LinkEndChild(new TiXmlElement("news"))->ToElement();
  for (const std::string& title : titles) {
    auto* element = new TiXmlElement("title");
    element->SetAttribute("id", title.c_str());
    news->LinkEndChild(element);
  }
  return document;
}

std::size_t SeenNewsFrameBytes() {
  static const std::size_t bytes = PrintedBytes({""}) - EmptyTitleBytes();
  return bytes;
}

std::size_t SeenTitleBytes(const std::string& title) {
  TIXML_STRING escaped;
  TiXmlBase::EncodeString(title, &escaped);
  return EmptyTitleBytes() + escaped.size();
}

bool FileKeepsTitle(const std::string& title) {
  return title.find("&#x") == std::string::npos && SeenTitleBytes(title) <= kLongestXmlMarkup;
}
