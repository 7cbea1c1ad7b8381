#pragma once

#include <string>
#include <unordered_set>
#include <vector>

#include "platform/HttpClient.h"

// Told whenever the unread indicator may have changed (the news button).
class NewsTolvaneDelegate {
 public:
  virtual ~NewsTolvaneDelegate() = default;
  virtual void newsChanged() = 0;
};

// The maker's news feed behind the news button's badge: downloads the RSS feed
// ("news.feed" of the settings, else the root of the site, "news.site"), compares its item
// titles with those already seen ("OldNewsTolvane.xml" in the documents folder) and keeps the
// unread indicator, 0 or 1. Before the player has seen the news page once, nothing is
// downloaded and the indicator is 1. With neither setting or no documents folder the feed is
// off: the indicator stays 0.
// One instance (Create / GetNewsTolvane / Delete); main thread only.
class NewsTolvane {
 public:
  static NewsTolvane* Create();
  // The instance, created when there is none.
  static NewsTolvane* GetNewsTolvane();
  static void Delete();
  // The instance, or null when there is none; creates nothing.
  static NewsTolvane* Instance();

  // Reloads the seen titles, starts a download when they could be read and none runs, tells
  // the delegate; returns the indicator as it is before that download ends.
  int UpdateNews();
  void LoadNews();
  [[nodiscard]] bool LoadOldNews();
  bool SaveOldNews();
  // The news page has loaded: every title known counts as seen, and so do those of the feed
  // that arrives next.
  void webDidFinishLoad();
  // The subscribe page has been opened.
  void Subscription();

  // The news button told of changes: the delegate.
  NewsTolvaneDelegate* GetTolvaneButton() const { return delegate; }
  // Reading the news is the news page's loading (webDidFinishLoad): nothing more to do here.
  void ReadNews() {}

  int NewNews() const { return m_NewNews; }
  bool IsSubscription() const { return m_bIsSubscription; }
  bool IsLoadingNews() const { return m_bIsLoadingNews; }
  const std::vector<std::string>& OldNews() const { return mOldNews; }

  NewsTolvaneDelegate* delegate = nullptr;

 private:
  NewsTolvane();
  ~NewsTolvane();
  void FeedAnswered(const HttpResponse& response);
  void TellDelegate();
  void StoreSubscription();
  // Adds a title to those known unless it is known already; whether it was new.
  bool RememberTitle(const std::string& title);
  void ForgetTitles();

  std::string mPathDirectory;  // the documents folder and "/"; empty when the feed is off
  std::string m_feedUrl;
  std::vector<std::string> mOldNews;
  std::unordered_set<std::string> m_knownTitles;   // those of mOldNews, to look up
  std::unordered_set<std::string> m_latestTitles;  // the titles of the last feed read
  int m_NewNews = 0;
  bool m_bIsSubscription = false;
  bool m_bIsLoadingNews = false;
  bool m_feedSeenOnArrival = false;  // the news page loaded while the download ran
  HttpClient::RequestId m_request = 0;
};

inline constexpr const char* kOldNewsFileName = "OldNewsTolvane.xml";
inline constexpr const char* kSubscriptionNewsKey = "SubscriptionNewsTolvane";
// How many items of a feed are read, the first ones, which in a feed are the newest: nobody
// scrolls back through thousands of items, and a long feed would hold up a frame.
inline constexpr size_t kFeedItemsRead = 200;
// How many titles the file keeps beyond those of the latest feed.
inline constexpr size_t kKeptOlderTitles = 300;
// The largest feed read; a longer answer is a failed download.
inline constexpr size_t kLargestFeed = size_t{1} << 20;
// The largest file of seen titles read and written: a larger file is no file of ours (reading
// one would hold up the start). The titles of a feed take up to six times their size in it,
// where each quotation mark is written as "&quot;": the file keeps what fits.
inline constexpr size_t kLargestOldNewsFile = kLargestFeed;
