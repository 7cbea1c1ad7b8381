#pragma once

#include <tinyxml.h>

#include <cstddef>
#include <string>
#include <vector>

// The file of the news titles already seen ("OldNewsTolvane.xml") as TinyXML prints it: its
// document, and the bytes each part of it takes, so that its writer keeps no more than its
// reader takes. Any thread.

// The element "news" holding one empty element "title" per title, the title in its "id".
TiXmlDocument SeenNewsDocument(const std::vector<std::string>& titles);

// The bytes of the printed file around its titles.
std::size_t SeenNewsFrameBytes();

// The bytes that `title` adds to the printed file.
std::size_t SeenTitleBytes(const std::string& title);

// Whether the file keeps `title` as it is: TinyXML prints a text that holds "&#x" unescaped,
// to be read back as another text or refused, and the reader takes no title whose element is
// longer than a piece of markup may be.
bool FileKeepsTitle(const std::string& title);
