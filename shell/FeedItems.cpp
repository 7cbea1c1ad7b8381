/*
 * Builds a stop test that the parser calls as each element closes. It counts only "item" elements
 * that sit under "channel" under "rss" at the document root. With items 3, the test turns true
 * when the third such item closes.
 */
#include "shell/FeedItems.h"

#include <tinyxml.h>

#include <cstring>

namespace {

bool IsElementNamed(const TiXmlNode* node, const char* name) {
  return node != nullptr && node->ToElement() != nullptr && std::strcmp(node->Value(), name) == 0;
}

bool IsFeedItem(const TiXmlElement& element) {
  const TiXmlNode* channel = element.Parent();
  const TiXmlNode* rss = channel != nullptr ? channel->Parent() : nullptr;
  return IsElementNamed(&element, "item") && IsElementNamed(channel, "channel") &&
         IsElementNamed(rss, "rss") && rss->Parent() != nullptr &&
         rss->Parent()->ToDocument() != nullptr;
}

}  // namespace

XmlEnough AfterFeedItems(std::size_t items) {
  return [items, seen = std::size_t{0}](const TiXmlElement& closed) mutable {
    // Short-circuits, so seen counts feed items only.
    return IsFeedItem(closed) && ++seen >= items;
  };
}
