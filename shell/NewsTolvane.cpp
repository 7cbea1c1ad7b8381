#include "shell/NewsTolvane.h"

#include <tinyxml.h>

#include <cstdio>
#include <utility>

#include "platform/Folders.h"
#include "platform/ServiceSettings.h"
#include "platform/UserDefaults.h"
#include "platform/XmlFiles.h"
#include "shell/FeedItems.h"
#include "shell/SeenNewsFile.h"

namespace {

constexpr double kFeedTimeoutSeconds = 30.0;

NewsTolvane* g_news = nullptr;

// The maker's site serves the feed at its root, the news page's address; a feed of its own
// address is named apart.
std::string FeedAddress() {
  const std::string feed = Services().Get("news.feed");
  return feed.empty() ? Services().Get("news.site") : feed;
}

}  // namespace

NewsTolvane* NewsTolvane::Create() {
  if (g_news == nullptr) {
    g_news = new NewsTolvane();
    g_news->UpdateNews();
  }
  return g_news;
}

NewsTolvane* NewsTolvane::GetNewsTolvane() {
  return Create();
}

NewsTolvane* NewsTolvane::Instance() {
  return g_news;
}

void NewsTolvane::Delete() {
  delete g_news;
  g_news = nullptr;
}

NewsTolvane::NewsTolvane() : m_feedUrl(FeedAddress()) {
  if (m_feedUrl.empty()) {
    ServiceOff("news", "no [news] feed or site in services.ini; the news button shows no badge");
    return;
  }
  const std::string documents = DocumentsFolder();
  if (documents.empty()) {
    std::printf("news: no documents folder; the news feed is off\n");
    return;
  }
  mPathDirectory = documents + "/";
  const UserDefaults& defaults = StandardUserDefaults();
  if (defaults.Contains(kSubscriptionNewsKey)) {
    m_bIsSubscription = defaults.GetBool(kSubscriptionNewsKey, false);
  } else {
    m_NewNews = 1;
  }
}

NewsTolvane::~NewsTolvane() {
  if (m_request != 0) {
    Http().Cancel(m_request);
  }
}

int NewsTolvane::UpdateNews() {
  if (!mPathDirectory.empty()) {
    if (LoadOldNews()) {
      LoadNews();
    } else {
      if (!m_bIsSubscription) {
        m_NewNews = 1;
      }
      ForgetTitles();
    }
  }
  TellDelegate();
  return m_NewNews;
}

void NewsTolvane::LoadNews() {
  if (m_bIsLoadingNews || mPathDirectory.empty()) {
    return;
  }
  m_bIsLoadingNews = true;
  HttpRequest request;
  request.url = m_feedUrl;
  request.timeoutSeconds = kFeedTimeoutSeconds;
  request.bodyCap = kLargestFeed;
  m_request = Http().Start(request, [this](const HttpResponse& response) {
    m_request = 0;
    m_bIsLoadingNews = false;
    FeedAnswered(response);
  });
}

// A well-formed file without a "news" element holds no title seen, and the feed is fetched as
// after an empty one; a damaged file is set aside.
bool NewsTolvane::LoadOldNews() {
  ForgetTitles();
  TiXmlDocument document;
  const std::string path = mPathDirectory + kOldNewsFileName;
  const XmlFileReading reading = ReadXmlFile(document, path, nullptr, kLargestOldNewsFile);
  ReportUnreadXmlFile(reading, path, "the news count as unread until the page is seen");
  if (reading.outcome != XmlFileReading::kRead) {
    std::printf("--- !!! Error load xml: %s --- not Subscription !!! ---\n", kOldNewsFileName);
    return false;
  }
  const TiXmlElement* news = document.FirstChildElement("news");
  for (const TiXmlElement* title = news != nullptr ? news->FirstChildElement("title") : nullptr;
       title != nullptr; title = title->NextSiblingElement("title")) {
    if (const char* id = title->Attribute("id")) {
      RememberTitle(id);
    }
  }
  return true;
}

// The file keeps every title of the latest feed and the newest few hundred others that fit in
// the size its reader takes, so that it stays small however long the maker publishes, while a
// title that left the feed only lately does not come back as news.
bool NewsTolvane::SaveOldNews() {
  if (mPathDirectory.empty()) {
    return false;
  }
  std::vector<bool> kept(mOldNews.size(), false);
  size_t fileBytes = SeenNewsFrameBytes();
  const auto keep = [&](size_t i) {
    const std::string& title = mOldNews[i];
    const size_t bytes = SeenTitleBytes(title);
    if (!FileKeepsTitle(title) || fileBytes + bytes > kLargestOldNewsFile) {
      return false;
    }
    fileBytes += bytes;
    kept[i] = true;
    return true;
  };
  for (size_t i = 0; i < mOldNews.size(); ++i) {
    if (m_latestTitles.contains(mOldNews[i])) {
      keep(i);
    }
  }
  size_t older = 0;
  for (size_t i = mOldNews.size(); i-- > 0 && older < kKeptOlderTitles;) {
    if (!m_latestTitles.contains(mOldNews[i]) && keep(i)) {
      ++older;
    }
  }
  std::vector<std::string> titles;
  for (size_t i = 0; i < mOldNews.size(); ++i) {
    if (kept[i]) {
      titles.push_back(mOldNews[i]);
    }
  }
  return SaveXmlFile(SeenNewsDocument(titles), mPathDirectory + kOldNewsFileName);
}

// A failed download, an error status, an answer that is not XML or not an RSS feed leave the
// indicator as it was: an error page of the server is no feed without news.
void NewsTolvane::FeedAnswered(const HttpResponse& response) {
  const bool seenOnArrival = std::exchange(m_feedSeenOnArrival, false);
  if (!response.Succeeded()) {
    if (response.failure.empty()) {
      std::printf("news: the feed answered HTTP %ld; the badge stays as it was\n", response.status);
    } else {
      std::printf("news: the feed could not be loaded (%s); the badge stays as it was\n",
                  response.failure.c_str());
    }
    return;
  }
  // Parsing all of a long feed would hold up a frame, for items that are never read.
  TiXmlDocument document;
  std::string why;
  if (!ParseXmlText(document, response.body, why, AfterFeedItems(kFeedItemsRead),
                    XmlOrigin::kWebAnswer)) {
    std::printf("----- Error Load News --- (%s); the badge stays as it was\n", why.c_str());
    return;
  }
  const TiXmlElement* rss = document.FirstChildElement("rss");
  if (rss == nullptr) {
    std::printf("news: the answer is no RSS feed; the badge stays as it was\n");
    return;
  }
  m_NewNews = 0;
  m_latestTitles.clear();
  const TiXmlElement* channel = rss->FirstChildElement("channel");
  size_t itemsRead = 0;
  // The file of seen titles keeps every title of the latest feed: the items whose titles
  // would take it past the size its reader takes are older news than anyone looks for.
  size_t fileBytes = SeenNewsFrameBytes();
  for (const TiXmlElement* item = channel != nullptr ? channel->FirstChildElement("item") : nullptr;
       item != nullptr && itemsRead < kFeedItemsRead;
       item = item->NextSiblingElement("item"), ++itemsRead) {
    const TiXmlElement* titleElement = item->FirstChildElement("title");
    const char* text = titleElement != nullptr ? titleElement->GetText() : nullptr;
    // An item without a title text, or with one that the file cannot keep as it is, is
    // nothing to announce (it would be news again at every check); a title read already is
    // no news twice.
    if (text == nullptr || !FileKeepsTitle(text) || m_latestTitles.contains(text)) {
      continue;
    }
    const std::string title(text);
    fileBytes += SeenTitleBytes(title);
    if (fileBytes > kLargestOldNewsFile) {
      break;
    }
    m_latestTitles.insert(title);
    if (RememberTitle(title)) {
      m_NewNews = 1;
    }
  }
  // The file holds every title known when the page loaded: only new ones need writing.
  if (seenOnArrival && m_NewNews != 0) {
    m_NewNews = 0;
    SaveOldNews();
  }
  TellDelegate();
}

// The page shows the feed as it stands: the titles of the download that follows the load (or
// that runs already) count as seen when it arrives, also at the first load, when none is
// known yet.
void NewsTolvane::webDidFinishLoad() {
  if (mPathDirectory.empty()) {
    return;
  }
  if (!m_bIsSubscription) {
    StoreSubscription();
  }
  m_NewNews = 0;
  SaveOldNews();
  TellDelegate();
  UpdateNews();
  m_feedSeenOnArrival = m_bIsLoadingNews;
}

void NewsTolvane::Subscription() {
  if (mPathDirectory.empty() || m_bIsSubscription) {
    return;
  }
  StoreSubscription();
  SaveOldNews();
  m_NewNews = 0;
  UpdateNews();
}

void NewsTolvane::StoreSubscription() {
  m_bIsSubscription = true;
  StandardUserDefaults().SetBool(kSubscriptionNewsKey, true);
}

bool NewsTolvane::RememberTitle(const std::string& title) {
  if (!m_knownTitles.insert(title).second) {
    return false;
  }
  mOldNews.push_back(title);
  return true;
}

void NewsTolvane::ForgetTitles() {
  mOldNews.clear();
  m_knownTitles.clear();
}

void NewsTolvane::TellDelegate() {
  if (delegate != nullptr) {
    delegate->newsChanged();
  }
}
