#include <gtest/gtest.h>

#include <string>

#include "shell/FeedItems.h"

namespace {

const std::string kHead = "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><title>t</title>";
const std::string kTail = "</channel></rss>";

std::string Item(const std::string& title) {
  return "<item><title>" + title + "</title></item>";
}

TEST(NewestFeedItemsTest, CutsAfterTheItemsWantedAndClosesTheChannel) {
  const std::string quoted =
      "<!-- <item>a</item> --><item><description><![CDATA[</item>]]>"
      "</description></item>";
  const struct {
    const char* what;
    std::string feed;
    std::string expected;
  } cases[] = {
      {"fewer items", kHead + Item("a") + kTail, kHead + Item("a") + kTail},
      {"as many items", kHead + Item("a") + Item("b") + kTail,
       kHead + Item("a") + Item("b") + kTail},
      {"more items", kHead + Item("a") + Item("b") + Item("c") + "<x/>" + kTail,
       kHead + Item("a") + Item("b") + kTail},
      {"end tags in a comment and in CDATA", kHead + quoted + Item("b") + Item("c") + kTail,
       kHead + quoted + Item("b") + kTail},
      {"an unclosed comment", kHead + Item("a") + "<!-- </item></item>",
       kHead + Item("a") + "<!-- </item></item>"},
      {"an unclosed CDATA section", kHead + "<item><![CDATA[</item></item></item>",
       kHead + "<item><![CDATA[</item></item></item>"},
      {"no feed", "<html>maintenance</html>", "<html>maintenance</html>"},
      {"empty", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NewestFeedItems(c.feed, 2), c.expected) << c.what;
  }
}

}  // namespace
