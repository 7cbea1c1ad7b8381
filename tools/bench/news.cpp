// bench news [RUNS]: what the news feed costs the main thread with the largest feed it takes,
// some 32,000 short items just under the size cap, served from the loopback. Every pump of
// the HTTP client is timed (the pump that completes the download parses the feed and looks up
// its titles); the longest pump is reported for the first check (every title new), the next
// check, and the check after the news page was seen (every title known), with the time of the
// page-seen step itself, which writes and reads the file of seen titles. Then the longest pump
// with each of the costliest hostile feeds within the cap: items whose end tags are written
// "</item >", one element with as many attributes as fit, elements nested as deep as fit, and
// as many empty elements and as many comments as fit, one text as long as fits, and a title
// cut into as many texts as fit by CDATA sections.

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <string>
#include <vector>

#include "BenchCommand.h"
#include "LoopbackServer.h"
#include "platform/Folders.h"
#include "platform/HttpClient.h"
#include "platform/ServiceSettings.h"
#include "platform/TemporaryFolder.h"
#include "platform/UserDefaults.h"
#include "shell/NewsTolvane.h"

namespace {

struct LargestFeed {
  std::string body;
  int items = 0;
};

LargestFeed BuildLargestFeed() {
  const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><rss><channel>";
  const std::string tail = "</channel></rss>";
  LargestFeed feed{head, 0};
  for (;;) {
    const std::string item = "<item><title>" + std::to_string(feed.items) + "</title></item>";
    if (feed.body.size() + item.size() + tail.size() >= kLargestFeed) {
      break;
    }
    feed.body += item;
    ++feed.items;
  }
  feed.body += tail;
  return feed;
}

// The largest feed of items whose end tags are written with a blank, which the parser
// accepts.
std::string BlankItemEnds() {
  std::string feed = "<?xml version=\"1.0\"?><rss><channel>";
  for (int i = 0; feed.size() < kLargestFeed - 100; ++i) {
    feed += "<item><title>" + std::to_string(i) + "</title></item >";
  }
  return feed + "</channel></rss>";
}

// `head`, then `unit` as often as fits in the largest feed, then `tail`.
std::string Filled(const std::string& head, const std::string& unit, const std::string& tail) {
  std::string feed = head;
  while (feed.size() + unit.size() + tail.size() < kLargestFeed) {
    feed += unit;
  }
  return feed + tail;
}

// One element with as many attributes of names of their own as fit.
std::string ManyAttributes() {
  std::string feed = "<rss";
  for (int i = 0;; ++i) {
    const std::string attribute = " a" + std::to_string(i) + "=''";
    if (feed.size() + attribute.size() + 2 >= kLargestFeed) {
      break;
    }
    feed += attribute;
  }
  return feed + "/>";
}

// Milliseconds of wall time and of the main thread's processor time; the second shows the
// work itself when the machine is loaded.
struct Cost {
  double wall = 0.0;
  double cpu = 0.0;

  void TakeLonger(const Cost& other) {
    wall = std::max(wall, other.wall);
    cpu = std::max(cpu, other.cpu);
  }
};

template <typename Work>
Cost Measure(Work work) {
  const double wallStart = BenchSeconds();
  const double cpuStart = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
  work();
  return {(BenchSeconds() - wallStart) * 1000.0,
          (CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - cpuStart) * 1000.0};
}

// Pumps until the client is idle; the cost of the longest pump.
Cost LongestPump() {
  Cost longest;
  while (!Http().Idle()) {
    longest.TakeLonger(Measure([] { Http().Pump(); }));
    Http().Wait(5);
  }
  return longest;
}

struct NewsRun {
  Cost firstCheck;
  Cost nextCheck;
  Cost pageSeen;
  Cost checkAfterPageSeen;

  void TakeLonger(const NewsRun& other) {
    firstCheck.TakeLonger(other.firstCheck);
    nextCheck.TakeLonger(other.nextCheck);
    pageSeen.TakeLonger(other.pageSeen);
    checkAfterPageSeen.TakeLonger(other.checkAfterPageSeen);
  }
};

// One launch with a file of seen titles and the page seen before, as on a player's second day.
NewsRun RunNews(const std::string& feedUrl) {
  TemporaryFolder documents;
  SetDocumentsFolder(documents.Path());
  documents.Write(kOldNewsFileName, "<news></news>");
  StandardUserDefaults().SetBool(kSubscriptionNewsKey, true);
  ScopedServiceSettings settings({{"news.feed", feedUrl}});
  NewsRun run;
  NewsTolvane& news = *NewsTolvane::GetNewsTolvane();
  run.firstCheck = LongestPump();
  news.UpdateNews();
  run.nextCheck = LongestPump();
  run.pageSeen = Measure([&news] { news.webDidFinishLoad(); });
  run.checkAfterPageSeen = LongestPump();
  NewsTolvane::Delete();
  SetDocumentsFolder("");
  return run;
}

void PrintCost(const char* what, const Cost& cost) {
  std::printf("  %s: %.1f ms (main thread's processor time %.1f ms)\n", what, cost.wall, cost.cpu);
}

int RunNewsBench(const std::vector<std::string>& args) {
  const int runs = CountArgument(args, 5, "news", "runs");
  if (runs < 1) {
    return 2;
  }
  const LargestFeed feed = BuildLargestFeed();
  LoopbackServer server;
  server.Server().Get("/feed.xml", [&feed](const httplib::Request&, httplib::Response& res) {
    res.set_content(feed.body, "application/rss+xml");
  });
  server.Serve();
  NewsRun worst;
  for (int i = 0; i < runs; ++i) {
    worst.TakeLonger(RunNews(server.Url("/feed.xml")));
  }
  std::printf("news: a feed of %d items in %zu bytes, %d runs, slowest of the runs\n", feed.items,
              feed.body.size(), runs);
  PrintCost("longest pump, first check (every title new)", worst.firstCheck);
  PrintCost("longest pump, next check", worst.nextCheck);
  PrintCost("the news page seen (file written and read)", worst.pageSeen);
  PrintCost("longest pump, check after the page was seen", worst.checkAfterPageSeen);

  const struct {
    const char* what;
    std::string body;
  } hostile[] = {
      {"items ended by \"</item >\"", BlankItemEnds()},
      {"one element with as many attributes as fit", ManyAttributes()},
      {"elements nested as deep as fit", Filled("<rss>", "<a>", "")},
      {"as many empty elements as fit", Filled("<rss><channel>", "<a/>", "</channel></rss>")},
      {"as many comments as fit", Filled("<rss><channel>", "<!---->", "</channel></rss>")},
      {"one text as long as fits",
       Filled("<rss><channel><item><title>", "x", "</title></item></channel></rss>")},
      {"a title split by CDATA sections into as many texts as fit",
       Filled("<rss><channel><item><title>", "<![CDATA[x]]>x", "</title></item></channel></rss>")},
  };
  std::printf("news: hostile feeds within the cap, %d runs, slowest of the runs\n", runs);
  // The server answers with the first handler of a path: one handler serves every case.
  std::atomic<const std::string*> served{nullptr};
  server.Server().Get("/hostile.xml", [&served](const httplib::Request&, httplib::Response& res) {
    res.set_content(*served.load(), "application/rss+xml");
  });
  for (const auto& feedCase : hostile) {
    served = &feedCase.body;
    NewsRun worstHostile;
    for (int i = 0; i < runs; ++i) {
      worstHostile.TakeLonger(RunNews(server.Url("/hostile.xml")));
    }
    PrintCost(feedCase.what, worstHostile.firstCheck);
  }
  return 0;
}

const BenchCommand kNews("news", "[RUNS]", RunNewsBench);

}  // namespace
