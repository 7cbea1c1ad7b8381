#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "../platform/LoopbackServer.h"

// The maker's servers for the news tests, on the loopback: a feed at "/feed.xml" whose body
// and status the test sets, and pages at "/", "/a", "/b", "/c", "/subscribe", with "/broken"
// answering 500. Counts the requests of each path.
class NewsFeedServer {
 public:
  NewsFeedServer() {
    m_server.Server().Get("/feed.xml", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(m_mutex);
      m_paths.push_back(req.path);
      res.status = m_status;
      res.set_content(m_feed, "application/rss+xml");
    });
    m_server.Server().Get(R"(/(a|b|c|subscribe)?)",
                          [this](const httplib::Request& req, httplib::Response& res) {
                            std::lock_guard lock(m_mutex);
                            m_paths.push_back(req.path);
                            res.set_content("<html><body>page</body></html>", "text/html");
                          });
    m_server.Server().Get("/broken", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(m_mutex);
      m_paths.push_back(req.path);
      res.status = 500;
    });
    m_server.Serve();
  }

  void SetFeed(const std::string& body, int status = 200) {
    std::lock_guard lock(m_mutex);
    m_feed = body;
    m_status = status;
  }
  // An RSS feed with one item per title (titles are XML-escaped by the caller).
  static std::string Rss(const std::vector<std::string>& titles) {
    std::string body = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><rss version=\"2.0\"><channel>";
    for (const std::string& title : titles) {
      body += "<item><title>" + title + "</title><link>https://example.test/</link></item>";
    }
    return body + "</channel></rss>";
  }
  int Requests(const std::string& path) {
    std::lock_guard lock(m_mutex);
    int count = 0;
    for (const std::string& seen : m_paths) {
      count += seen == path ? 1 : 0;
    }
    return count;
  }
  std::string Url(const std::string& path = "") const { return m_server.Url(path); }
  void Stop() { m_server.Stop(); }

 private:
  LoopbackServer m_server;
  std::mutex m_mutex;
  std::vector<std::string> m_paths;
  std::string m_feed = Rss({});
  int m_status = 200;
};
