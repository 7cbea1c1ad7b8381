#include "shell/FeedItems.h"

namespace {

constexpr std::string_view kItemEnd = "</item>";

}  // namespace

std::string NewestFeedItems(std::string_view feed, std::size_t items) {
  std::size_t at = 0;
  std::size_t itemsSeen = 0;
  const auto skipPast = [&](std::string_view end) {
    const std::size_t found = feed.find(end, at);
    at = found == std::string_view::npos ? feed.size() : found + end.size();
  };
  while (itemsSeen < items && (at = feed.find('<', at)) != std::string_view::npos) {
    const std::string_view tag = feed.substr(at);
    if (tag.starts_with("<!--")) {
      skipPast("-->");
    } else if (tag.starts_with("<![CDATA[")) {
      skipPast("]]>");
    } else if (tag.starts_with(kItemEnd)) {
      at += kItemEnd.size();
      ++itemsSeen;
    } else {
      ++at;
    }
  }
  if (itemsSeen < items || at >= feed.size()) {
    return std::string(feed);
  }
  return std::string(feed.substr(0, at)) + "</channel></rss>";
}
