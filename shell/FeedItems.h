#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Cutting an RSS feed's text short before it is parsed. Pure function; any thread.

// The feed's text up to the end tag of its `items`-th item, closed as an RSS channel closes
// ("</channel></rss>"), so that the parser reads no further than the items wanted; the whole
// text when it has no more items than that. End tags quoted in comments and CDATA sections do
// not count. Linear in the length of the text.
std::string NewestFeedItems(std::string_view feed, std::size_t items);
