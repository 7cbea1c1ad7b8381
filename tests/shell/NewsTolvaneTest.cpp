#include <gtest/gtest.h>
#include <tinyxml.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include "../platform/HostileXml.h"
#include "NewsFeedServer.h"
#include "platform/Folders.h"
#include "platform/ServiceSettings.h"
#include "platform/TemporaryFolder.h"
#include "platform/UserDefaults.h"
#include "shell/NewsTolvane.h"

namespace {

class RecordingNewsDelegate : public NewsTolvaneDelegate {
 public:
  int changes = 0;
  void newsChanged() override { ++changes; }
};

// An RSS feed without news whose elements nest `depth` levels deep.
std::string Nested(int depth) {
  std::string open;
  std::string close;
  for (int i = 0; i < depth; ++i) {
    open += "<x>";
    close += "</x>";
  }
  return "<rss><channel>" + open + close + "</channel></rss>";
}

class NewsTolvaneTest : public testing::Test {
 protected:
  NewsTolvaneTest() { SetDocumentsFolder(documents.Path()); }
  ~NewsTolvaneTest() override {
    NewsTolvane::Delete();
    SetDocumentsFolder("");
  }

  NewsTolvane& Feed() { return *NewsTolvane::GetNewsTolvane(); }
  void Pump() { ASSERT_TRUE(PumpUntilIdle(Http())); }

  // Checks the feed with `body` served; what the console said meanwhile.
  std::string CheckServing(const std::string& body, int status = 200) {
    server.SetFeed(body, status);
    testing::internal::CaptureStdout();
    Feed().UpdateNews();
    Pump();
    return testing::internal::GetCapturedStdout();
  }

  // The titles of "OldNewsTolvane.xml", in order; "absent" when there is no such file.
  std::vector<std::string> TitlesOnFile() {
    TiXmlDocument document;
    if (!document.LoadFile(documents.File(kOldNewsFileName).c_str())) {
      return {"absent"};
    }
    std::vector<std::string> titles;
    const TiXmlElement* news = document.FirstChildElement("news");
    for (const TiXmlElement* title = news != nullptr ? news->FirstChildElement() : nullptr;
         title != nullptr; title = title->NextSiblingElement()) {
      titles.push_back(title->Attribute("id") != nullptr ? title->Attribute("id") : "(no id)");
    }
    return titles;
  }

  // The page has been seen once, with the feed holding `titles`: the badge is clear.
  void SeenOnceWith(const std::vector<std::string>& titles) {
    server.SetFeed(NewsFeedServer::Rss(titles));
    Feed().webDidFinishLoad();
    Pump();
    Feed().webDidFinishLoad();
    Pump();
    ASSERT_EQ(Feed().NewNews(), 0);
  }

  TemporaryFolder documents;
  NewsFeedServer server;
  ScopedServiceSettings settings{{{"news.feed", server.Url("/feed.xml")}}};
};

TEST_F(NewsTolvaneTest, TheFirstLaunchShowsOneAndSendsNothing) {
  RecordingNewsDelegate delegate;
  EXPECT_EQ(Feed().NewNews(), 1);
  Feed().delegate = &delegate;
  EXPECT_EQ(Feed().UpdateNews(), 1);
  Pump();
  EXPECT_EQ(delegate.changes, 1);
  EXPECT_EQ(server.Requests("/feed.xml"), 0);
  EXPECT_FALSE(Feed().IsSubscription());
}

// The page shows the feed, so the titles of the download that the load starts count as seen,
// also at the first load, when no title is known yet.
TEST_F(NewsTolvaneTest, ThePageLoadMarksSeenTheFeedThatFollowsItTheFirstTimeToo) {
  server.SetFeed(NewsFeedServer::Rss({"One", "Two", "Three"}));
  Feed().webDidFinishLoad();
  EXPECT_EQ(TitlesOnFile(), std::vector<std::string>{}) << "written before any download";
  EXPECT_TRUE(StandardUserDefaults().GetBool(kSubscriptionNewsKey, false));
  EXPECT_EQ(Feed().NewNews(), 0);
  Pump();
  EXPECT_EQ(server.Requests("/feed.xml"), 1);
  EXPECT_EQ(Feed().NewNews(), 0) << "the titles on the page are no news";
  EXPECT_EQ(Feed().OldNews(), (std::vector<std::string>{"One", "Two", "Three"}));
  EXPECT_EQ(TitlesOnFile(), (std::vector<std::string>{"One", "Two", "Three"}));

  // A new launch reads the flag and the file, and downloads at once.
  NewsTolvane::Delete();
  EXPECT_EQ(Feed().NewNews(), 0);
  Pump();
  EXPECT_EQ(Feed().NewNews(), 0) << "the feed is unchanged";
  server.SetFeed(NewsFeedServer::Rss({"Four", "One"}));
  Feed().UpdateNews();
  Pump();
  EXPECT_EQ(Feed().NewNews(), 1);

  // Only the download that follows a load: a later one brings news again.
  Feed().webDidFinishLoad();
  Pump();
  EXPECT_EQ(Feed().NewNews(), 0);
  server.SetFeed(NewsFeedServer::Rss({"Five", "Four", "One"}));
  Feed().UpdateNews();
  Pump();
  EXPECT_EQ(Feed().NewNews(), 1);
}

// The titles of a feed that could not be read after the first load are not known: the next
// feed read brings them as news.
TEST_F(NewsTolvaneTest, AFailedDownloadAfterTheFirstPageLoadLeavesItsTitlesForTheNextCheck) {
  server.SetFeed(NewsFeedServer::Rss({"One"}), 500);
  Feed().webDidFinishLoad();
  Pump();
  EXPECT_EQ(Feed().NewNews(), 0);
  EXPECT_EQ(TitlesOnFile(), std::vector<std::string>{});
  server.SetFeed(NewsFeedServer::Rss({"One"}));
  Feed().UpdateNews();
  Pump();
  EXPECT_EQ(Feed().NewNews(), 1);
}

TEST_F(NewsTolvaneTest, ATitleTwiceInOneFeedIsStoredOnce) {
  SeenOnceWith({"Old"});
  server.SetFeed(NewsFeedServer::Rss({"New", "Old", "New"}));
  Feed().UpdateNews();
  Pump();
  EXPECT_EQ(Feed().NewNews(), 1);
  EXPECT_EQ(Feed().OldNews(), (std::vector<std::string>{"Old", "New"}));
}

TEST_F(NewsTolvaneTest, FailedOrForeignAnswersLeaveTheBadgeAsItWas) {
  const struct {
    const char* name;
    std::string body;
    int status;
  } cases[] = {
      {"malformed XML", "<rss><channel><item><title>X</title>", 200},
      {"404", NewsFeedServer::Rss({}), 404},
      {"500 with an XML body", "<?xml version=\"1.0\"?><error>busy</error>", 500},
      {"500 with an empty feed", NewsFeedServer::Rss({}), 500},
      {"an XML page that is no feed", "<html><body>maintenance</body></html>", 200},
      // Each of these would clear the badge if it were read as a feed.
      {"a body over the cap",
       "<!--" + std::string(kLargestFeed, ' ') + "-->" + NewsFeedServer::Rss({"Old"}), 200},
      {"nesting deeper than the parser takes", Nested(20000), 200},
      {"malformed UTF-8 after the feed", NewsFeedServer::Rss({"Old"}) + "<!-- \xC0\xAF -->", 200},
      {"a body that ends inside a UTF-8 sequence", "<?xml><rs v=\"\xC0\xF4i", 200},
  };
  SeenOnceWith({"Old"});
  server.SetFeed(NewsFeedServer::Rss({"Old", "Fresh"}));
  Feed().UpdateNews();
  Pump();
  ASSERT_EQ(Feed().NewNews(), 1);
  for (const auto& c : cases) {
    const std::string log = CheckServing(c.body, c.status);
    EXPECT_EQ(Feed().NewNews(), 1) << c.name;
    EXPECT_EQ(log.find("maintenance"), std::string::npos) << "no answer body in the log";
  }
  EXPECT_EQ(server.Requests("/feed.xml"), 3 + static_cast<int>(std::size(cases)));
}

TEST_F(NewsTolvaneTest, ADroppedConnectionChangesNothingAndTheNextUpdateTriesAgain) {
  SeenOnceWith({"Old"});
  server.Stop();
  Feed().UpdateNews();
  Pump();
  EXPECT_EQ(Feed().NewNews(), 0);
  EXPECT_FALSE(Feed().IsLoadingNews());
}

TEST_F(NewsTolvaneTest, NoSecondDownloadStartsWhileOneRuns) {
  SeenOnceWith({"Old"});
  const int before = server.Requests("/feed.xml");
  Feed().UpdateNews();
  EXPECT_TRUE(Feed().IsLoadingNews());
  Feed().UpdateNews();
  Feed().UpdateNews();
  Pump();
  EXPECT_EQ(server.Requests("/feed.xml"), before + 1);
}

TEST_F(NewsTolvaneTest, TitlesWithMarkupCharactersAndAccentsSurviveTheFile) {
  const std::vector<std::string> titles = {"Fish & Chips", "a < b", "say \"hi\"", "caf\xC3\xA9"};
  SeenOnceWith({"Fish &amp; Chips", "a &lt; b", "say \"hi\"", "caf\xC3\xA9"});
  EXPECT_EQ(TitlesOnFile(), titles);
  NewsTolvane::Delete();
  Feed();
  Pump();
  EXPECT_EQ(Feed().OldNews(), titles);
  EXPECT_EQ(Feed().NewNews(), 0);
}

// A character reference that stands for malformed UTF-8 would put a title into the file that
// gets the whole file refused at the next start.
TEST_F(NewsTolvaneTest, AFeedTitleThatIsNoUtf8TextNeverReachesTheFile) {
  SeenOnceWith({"Old"});
  const std::string log = CheckServing(NewsFeedServer::Rss({"Old", "&#xD800;"}));
  EXPECT_NE(log.find("----- Error Load News --- (reference to invalid character number, line 1); "
                     "the badge stays as it was"),
            std::string::npos)
      << log;
  Feed().webDidFinishLoad();
  Pump();
  EXPECT_EQ(TitlesOnFile(), std::vector<std::string>{"Old"});
}

TEST_F(NewsTolvaneTest, ASeenNewsFileThatIsNoUtf8TextIsSetAside) {
  const std::string path =
      documents.Write(kOldNewsFileName, "<news><title id=\"caf\xE9\" /></news>");
  StandardUserDefaults().SetBool(kSubscriptionNewsKey, true);
  testing::internal::CaptureStdout();
  Feed();
  const std::string log = testing::internal::GetCapturedStdout();
  EXPECT_NE(log.find(path + " cannot be read (malformed UTF-8 at byte offset 20: a sequence cut "
                            "short)"),
            std::string::npos)
      << log;
  EXPECT_TRUE(Feed().OldNews().empty());
  EXPECT_TRUE(std::filesystem::exists(path + ".bad"));
}

// Such a file holds no title seen: the feed is fetched as after an empty file, and nothing of
// the file is set aside, for nothing in it is damaged.
TEST_F(NewsTolvaneTest, AWellFormedSeenNewsFileWithoutNewsIsReadAsNoTitleSeen) {
  const struct {
    const char* name;
    const char* text;
  } cases[] = {
      {"another element", "<old><title id=\"Old\" /></old>"},
      {"another element after a declaration", "<?xml version=\"1.0\"?><!-- x --><other/>"},
  };
  for (const auto& c : cases) {
    const std::string path = documents.Write(kOldNewsFileName, c.text);
    StandardUserDefaults().SetBool(kSubscriptionNewsKey, true);
    server.SetFeed(NewsFeedServer::Rss({"Old"}));
    const int before = server.Requests("/feed.xml");
    testing::internal::CaptureStdout();
    Feed();
    Pump();
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(server.Requests("/feed.xml"), before + 1) << c.name;
    EXPECT_EQ(Feed().NewNews(), 1) << c.name << ": every title of the feed is new";
    EXPECT_FALSE(std::filesystem::exists(path + ".bad")) << c.name;
    EXPECT_EQ(log.find("Error load xml"), std::string::npos) << c.name << ": " << log;
    NewsTolvane::Delete();
  }
}

TEST_F(NewsTolvaneTest, TheFileKeepsTheLatestFeedAndTheNewestOlderTitles) {
  std::vector<std::string> older;
  for (int i = 0; i < 400; ++i) {
    older.push_back("old " + std::to_string(i));
  }
  std::string file = "<news>";
  for (const std::string& title : older) {
    file += "<title id=\"" + title + "\" />";
  }
  documents.Write(kOldNewsFileName, file + "</news>");
  StandardUserDefaults().SetBool(kSubscriptionNewsKey, true);
  server.SetFeed(NewsFeedServer::Rss({"old 0", "new"}));
  Feed();
  Pump();
  Feed().webDidFinishLoad();
  const std::vector<std::string> kept = TitlesOnFile();
  ASSERT_EQ(kept.size(), kKeptOlderTitles + 2);
  EXPECT_EQ(kept.front(), "old 0") << "in the latest feed";
  EXPECT_EQ(kept[1], "old " + std::to_string(400 - kKeptOlderTitles));
  EXPECT_EQ(kept.back(), "new");
}

// Every quotation mark of a title takes six bytes in the file: the file keeps every title of
// the latest feed that fits in what its reader takes, then the newest older titles that fit,
// and the feed's items past those that fit are not read, so that no title comes back as news.
TEST_F(NewsTolvaneTest, TheSeenNewsFileKeepsWhatItsReaderTakes) {
  const auto quoted = [](const std::string& name, size_t quotes) {
    return name + std::string(quotes, '"');
  };
  const struct {
    const char* what;
    int olderTitles;  // on file before, each of 2,000 bytes
    int feedTitles;   // each of 1,000 quotation marks
    bool wholeFeedKept;
  } cases[] = {
      {"a feed whose titles alone outgrow the file", 0, 200, false},
      {"older titles fill what the feed leaves", 300, 100, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string file = "<news>";
    for (int i = 0; i < c.olderTitles; ++i) {
      file += "<title id=\"" + std::string(2000, 'o') + std::to_string(i) + "\" />";
    }
    documents.Write(kOldNewsFileName, file + "</news>");
    StandardUserDefaults().SetBool(kSubscriptionNewsKey, true);
    std::vector<std::string> feed;
    for (int i = 0; i < c.feedTitles; ++i) {
      feed.push_back(quoted(std::to_string(i), 1000));
    }
    server.SetFeed(NewsFeedServer::Rss(feed));
    Feed();
    Pump();
    Feed().webDidFinishLoad();
    Pump();

    const std::string path = documents.File(kOldNewsFileName);
    EXPECT_LE(std::filesystem::file_size(path), kLargestOldNewsFile);
    const std::vector<std::string> kept = TitlesOnFile();
    const auto keptFromFeed = std::count_if(kept.begin(), kept.end(),
                                            [](const std::string& t) { return t.ends_with('"'); });
    EXPECT_EQ(keptFromFeed == c.feedTitles, c.wholeFeedKept) << keptFromFeed;
    if (c.olderTitles > 0) {
      EXPECT_EQ(kept.back(), feed.back()) << "in the order known";
      EXPECT_EQ(kept[kept.size() - feed.size() - 1],
                std::string(2000, 'o') + std::to_string(c.olderTitles - 1))
          << "the newest older title";
    }
    NewsTolvane::Delete();
    testing::internal::CaptureStdout();
    Feed();
    Pump();
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(log, "");
    EXPECT_EQ(Feed().NewNews(), 0) << "no title comes back as news";
    EXPECT_FALSE(std::filesystem::exists(path + ".bad"));
    NewsTolvane::Delete();
  }
}

// TinyXML writes a text that holds "&#x" as it stands, to be read back as another text or
// refused, and the file's reader takes no element longer than a piece of markup may be: such a
// title is nothing to announce, and the file keeps the others.
TEST_F(NewsTolvaneTest, AFeedTitleTheFileCannotKeepIsNoNews) {
  SeenOnceWith({"Old"});
  server.SetFeed(NewsFeedServer::Rss(
      {"Old", "a &amp;#xD800; b", "&amp;#x41;", std::string(kLongestXmlMarkup, 'x'), "New"}));
  Feed().UpdateNews();
  Pump();
  EXPECT_EQ(Feed().NewNews(), 1);
  Feed().webDidFinishLoad();
  Pump();
  EXPECT_EQ(TitlesOnFile(), (std::vector<std::string>{"Old", "New"}));
  NewsTolvane::Delete();
  Feed();
  Pump();
  EXPECT_EQ(Feed().NewNews(), 0);
  EXPECT_FALSE(std::filesystem::exists(documents.File(kOldNewsFileName) + ".bad"));
}

// `text` in UTF-16, little-endian, with its byte order mark; ASCII but for "\uXXXX".
std::string Utf16(const std::u16string& text) {
  std::string bytes = "\xFF\xFE";
  for (const char16_t unit : text) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  return bytes;
}

// Feeds as older sites and hand-written ones serve them are read, and their titles survive
// the file: the feed reads as no news once the page was seen, also after a restart.
TEST_F(NewsTolvaneTest, FeedsInOtherEncodingsWithHtmlEntitiesOrAnOlderDocumentTypeAreRead) {
  std::vector<std::string> manyItems;
  for (size_t i = 0; i < kFeedItemsRead; ++i) {
    manyItems.push_back("item " + std::to_string(i));
  }
  const std::string items =
      NewsFeedServer::Rss(manyItems).substr(0, NewsFeedServer::Rss(manyItems).size() - 16);
  const std::string rss091 =
      "<?xml version=\"1.0\"?>\n<!DOCTYPE rss PUBLIC \"-//Netscape Communications//DTD RSS "
      "0.91//EN\" \"" +
      server.Url("/a") + "\">\n<rss version=\"0.91\"><channel>";
  const struct {
    const char* what;
    std::string feed;
    std::string newest;  // the first title read
  } cases[] = {
      {"ISO-8859-1",
       "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><rss><channel><item><title>Caf\xE9 "
       "\xBD</title></item></channel></rss>",
       "Caf\xC3\xA9 \xC2\xBD"},
      {"UTF-16",
       Utf16(u"<?xml version=\"1.0\" encoding=\"UTF-16\"?><rss><channel><item><title>"
             u"\u265e \u00e9</title></item></channel></rss>"),
       "\xE2\x99\x9E \xC3\xA9"},
      {"entities of HTML",
       NewsFeedServer::Rss({"Caf&eacute;&nbsp;&mdash; &quot;New&quot;", "Second"}),
       "Caf&eacute;&nbsp;&mdash; \"New\""},
      {"the RSS 0.91 document type",
       rss091 + "<item><title>Old style</title></item></channel></rss>", "Old style"},
      {"a malformed byte after the items read",
       items + "<item><title>\xC0\xAF</title></item></channel></rss>", "item 0"},
  };
  SeenOnceWith({"Old"});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(CheckServing(c.feed), "");
    EXPECT_EQ(Feed().NewNews(), 1);
    ASSERT_NE(Feed().OldNews().size(), 0u);
    EXPECT_NE(std::find(Feed().OldNews().begin(), Feed().OldNews().end(), c.newest),
              Feed().OldNews().end());
    Feed().webDidFinishLoad();
    Pump();
    NewsTolvane::Delete();
    Feed();
    Pump();
    EXPECT_EQ(Feed().NewNews(), 0) << "the titles survive the file";
  }
  EXPECT_EQ(server.Requests("/a"), 0) << "nothing is fetched for a document type";
}

// A feed of thousands of items would hold up a frame for seconds and fill the file; the items
// past the newest ones are older news than anyone looks for.
TEST_F(NewsTolvaneTest, OnlyTheNewestItemsOfALongFeedAreRead) {
  std::vector<std::string> newest;
  for (size_t i = 0; i < kFeedItemsRead; ++i) {
    newest.push_back("news " + std::to_string(i));
  }
  SeenOnceWith(newest);
  std::vector<std::string> longFeed = newest;
  for (int i = 0; i < 1000; ++i) {
    longFeed.push_back("older " + std::to_string(i));
  }
  server.SetFeed(NewsFeedServer::Rss(longFeed));
  Feed().UpdateNews();
  Pump();
  EXPECT_EQ(Feed().NewNews(), 0) << "only items past the newest are unseen";
  Feed().webDidFinishLoad();
  EXPECT_EQ(TitlesOnFile(), newest);
}

// However the end tags are written, the items past the newest are not read: a megabyte of
// them took a frame and more.
TEST_F(NewsTolvaneTest, OnlyTheNewestItemsAreReadWhateverTheirEndTags) {
  SeenOnceWith({"Old"});
  std::string feed = "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel>";
  for (size_t i = 0; feed.size() < kLargestFeed - 100; ++i) {
    feed += "<item><title>" + std::to_string(i) + "</title></item >";
  }
  server.SetFeed(feed + "</channel></rss>");
  Feed().UpdateNews();
  Pump();
  EXPECT_EQ(Feed().NewNews(), 1);
  Feed().webDidFinishLoad();
  const std::vector<std::string> titles = TitlesOnFile();
  ASSERT_EQ(titles.size(), kFeedItemsRead + 1);
  EXPECT_EQ(titles.back(), std::to_string(kFeedItemsRead - 1));
}

// Each answered as a failed feed: the badge stays, the game goes on.
TEST_F(NewsTolvaneTest, AHostileFeedLeavesTheBadgeAsItWas) {
  SeenOnceWith({"Old"});
  server.SetFeed(NewsFeedServer::Rss({"Old", "Fresh"}));
  Feed().UpdateNews();
  Pump();
  ASSERT_EQ(Feed().NewNews(), 1);
  for (const HostileXml& hostile : HostileXmlTexts("rss", kLargestFeed)) {
    SCOPED_TRACE(hostile.title);
    const std::string log = CheckServing(hostile.text);
    EXPECT_NE(log.find("----- Error Load News --- ("), std::string::npos) << log;
    EXPECT_EQ(Feed().NewNews(), 1);
  }
}

// Each refused with a line and set aside; the game starts, and the news count as unread.
TEST_F(NewsTolvaneTest, AHostileSeenNewsFileIsSetAsideAndTheGameGoesOn) {
  StandardUserDefaults().SetBool(kSubscriptionNewsKey, true);
  for (const HostileXml& hostile : HostileXmlTexts("news", size_t{1} << 20)) {
    SCOPED_TRACE(hostile.title);
    const std::string path = documents.Write(kOldNewsFileName, hostile.text);
    testing::internal::CaptureStdout();
    Feed();
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find(path + " cannot be read ("), std::string::npos) << log;
    EXPECT_TRUE(Feed().OldNews().empty());
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(std::filesystem::exists(path + ".bad"));
    NewsTolvane::Delete();
  }
}

TEST_F(NewsTolvaneTest, TheFeedIsAskedForWithAThirtySecondTimeout) {
  SeenOnceWith({"Old"});
  ScopedHttpRequestLog started;
  Feed().UpdateNews();
  Pump();
  ASSERT_EQ(started.requests.size(), 1u);
  EXPECT_EQ(started.requests[0].url, server.Url("/feed.xml"));
  EXPECT_EQ(started.requests[0].timeoutSeconds, 30.0);
}

TEST_F(NewsTolvaneTest, OpeningTheSubscribePageCountsAsSeen) {
  Feed().Subscription();
  EXPECT_TRUE(Feed().IsSubscription());
  EXPECT_EQ(TitlesOnFile(), std::vector<std::string>{});
  Pump();
  EXPECT_EQ(server.Requests("/feed.xml"), 1);
}

// The maker's site serves its feed at its root, the news page's address.
TEST_F(NewsTolvaneTest, WithoutAFeedSettingTheFeedIsReadFromTheSitesRoot) {
  LoopbackServer site;
  std::atomic<int> rootRequests{0};
  site.Server().Get("/", [&rootRequests](const httplib::Request&, httplib::Response& res) {
    ++rootRequests;
    res.set_content(NewsFeedServer::Rss({"One"}), "application/rss+xml");
  });
  site.Serve();
  ScopedServiceSettings siteOnly({{"news.site", site.Url()}});
  EXPECT_EQ(Feed().NewNews(), 1) << "the first launch shows the badge";
  Feed().webDidFinishLoad();
  EXPECT_TRUE(StandardUserDefaults().GetBool(kSubscriptionNewsKey, false));
  Pump();
  EXPECT_EQ(rootRequests, 1);
  EXPECT_EQ(Feed().OldNews(), std::vector<std::string>{"One"});
}

TEST(NewsTolvaneOffTest, WithoutAFeedOrSiteOrADocumentsFolderNothingIsFetchedAndNoBadgeShows) {
  NewsFeedServer server;
  TemporaryFolder folder;
  const std::string underAFile = folder.Write("plain", "x") + "/documents";
  const struct {
    const char* name;
    std::map<std::string, std::string> settings;
    std::string documents;
    const char* log;
  } cases[] = {
      {"neither feed nor site", {}, folder.Path(), "news: off (no [news] feed or site"},
      {"no documents folder",
       {{"news.feed", server.Url("/feed.xml")}},
       underAFile,
       "no documents folder"},
  };
  for (const auto& c : cases) {
    ScopedServiceSettings settings(c.settings);
    SetDocumentsFolder(c.documents);
    testing::internal::CaptureStdout();
    NewsTolvane* news = NewsTolvane::GetNewsTolvane();
    EXPECT_EQ(news->UpdateNews(), 0) << c.name;
    news->webDidFinishLoad();
    news->Subscription();
    PumpUntilIdle(Http());
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(news->NewNews(), 0) << c.name;
    EXPECT_NE(log.find(c.log), std::string::npos) << c.name << ": " << log;
    NewsTolvane::Delete();
  }
  SetDocumentsFolder("");
  EXPECT_EQ(server.Requests("/feed.xml"), 0);
}

}  // namespace
