/*
 * Checks that feed parsing stops after a wanted number of items. TitlesRead parses with
 * AfterFeedItems(2) and collects the titles of the channel's items, or returns a single "refused:
 * " entry with the parser's reason. The cases show that only items directly in the channel count,
 * that end tags inside comments and CDATA end nothing, and that text after the second item is
 * never read.
 */
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <string>
#include <vector>

#include "shell/FeedItems.h"

namespace {

const std::string kHead = "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><title>t</title>";
const std::string kTail = "</channel></rss>";

// end replaces the closing tag, so cases can write it with blanks inside.
std::string Item(const std::string& title, const std::string& end = "</item>") {
  return "<item><title>" + title + "</title>" + end;
}

// The titles of the items read, or the reason the feed was refused.
std::vector<std::string> TitlesRead(const std::string& feed) {
  TiXmlDocument document;
  std::string why;
  // Origin kWebAnswer marks the text as an answer from the web.
  if (!ParseXmlText(document, feed, why, AfterFeedItems(2), XmlOrigin::kWebAnswer)) {
    return {"refused: " + why};
  }
  std::vector<std::string> titles;
  const TiXmlElement* rss = document.FirstChildElement("rss");
  const TiXmlElement* channel = rss != nullptr ? rss->FirstChildElement("channel") : nullptr;
  for (const TiXmlElement* item = channel != nullptr ? channel->FirstChildElement("item") : nullptr;
       item != nullptr; item = item->NextSiblingElement("item")) {
    const TiXmlElement* title = item->FirstChildElement("title");
    // An item with no title, or an empty one, gives an empty string.
    titles.push_back(title != nullptr && title->GetText() != nullptr ? title->GetText() : "");
  }
  return titles;
}

using Titles = std::vector<std::string>;

// The parser itself says where an item ends, however its end tag is written; what follows the
// items wanted is never read, not even when it is no XML at all.
TEST(AfterFeedItemsTest, TheReadingStopsAtTheEndOfTheItemsWanted) {
  // The item inside the comment and the end tag inside CDATA must end nothing, so q is the first
  // item counted.
  const std::string quoted =
      "<!-- <item>a</item> --><item><title>q</title><description><![CDATA[</item>]]>"
      "</description></item>";
  const struct {
    const char* what;
    std::string feed;
    Titles expected;
  } cases[] = {
      {"fewer items", kHead + Item("a") + kTail, {"a"}},
      {"as many items", kHead + Item("a") + Item("b") + kTail, {"a", "b"}},
      {"more items", kHead + Item("a") + Item("b") + Item("c") + kTail, {"a", "b"}},
      {"end tags with blanks",
       kHead + Item("a", "</item >") + Item("b", "</item\n\t>") + Item("c"),
       {"a", "b"}},
      {"anything after the items wanted", kHead + Item("a") + Item("b") + "<<<", {"a", "b"}},
      {"a malformed byte after the items wanted",
       kHead + Item("a") + Item("b") + Item("\xC0\xAF") + kTail,
       {"a", "b"}},
      {"end tags in a comment and in CDATA",
       kHead + quoted + Item("b") + Item("c") + kTail,
       {"q", "b"}},
      {"items elsewhere do not count",
       kHead + "<x>" + Item("n") + Item("n") + Item("n") + "</x>" + Item("a") + Item("b") +
           Item("c") + kTail,
       {"a", "b"}},
      {"an unclosed comment",
       kHead + Item("a") + "<!-- </item></item>",
       {"refused: unclosed token, line 1"}},
      {"an unclosed CDATA section",
       kHead + "<item><![CDATA[</item></item></item>",
       {"refused: unclosed CDATA section, line 1"}},
      {"no feed", "<html>maintenance</html>", {}},
      {"empty", "", {"refused: empty"}},
  };
  // "no feed" gives no titles rather than a refusal: the parse succeeds but finds no rss element.
  for (const auto& c : cases) {
    EXPECT_EQ(TitlesRead(c.feed), c.expected) << c.what;
  }
}

}  // namespace
