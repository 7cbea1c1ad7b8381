#pragma once

#include <cstddef>

#include "platform/XmlFiles.h"

// Reading no more of an RSS feed than its newest items. Any thread.

// Where the reading of a feed (ParseXmlText) stops: at the end of the `items`-th "item" of
// a "channel" of the root "rss", as the parser reads it, however the end tag is written, so
// that the parser reads no further than the items wanted. Each one made counts from none.
XmlEnough AfterFeedItems(std::size_t items);
