/*
 * Checks the two shortened forms of an address. UrlForLog keeps only the scheme and host, both
 * lowercased, and drops credentials, port, path, query and fragment. UrlWithoutQuery also keeps
 * the port and the path. Text without a scheme, including an empty one as in "://host/", gives
 * "(no address)".
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/UrlText.h"

namespace {

TEST(UrlTextTest, LogFormShowsSchemeAndHostOnly) {
  const struct {
    std::string url;
    std::string logged;
  } cases[] = {
      {"fb123://authorize/#access_token=SECRET&expires_in=5", "fb123://authorize"},
      {"HTTPS://User:pw@Example.Test:8443/a?email=x%40y", "https://example.test"},
      {"http://127.0.0.1:5000", "http://127.0.0.1"},
      {"no address here", "(no address)"},
      {"://host/", "(no address)"},
  };
  for (const auto& c : cases) {
    // Streaming the input names the failing case, since one test runs every row of the table.
    EXPECT_EQ(UrlForLog(c.url), c.logged) << c.url;
  }
}

TEST(UrlTextTest, ShownFormDropsCredentialsQueryAndFragment) {
  const struct {
    std::string url;
    std::string shown;
  } cases[] = {
      {"https://example.test/news?token=SECRET", "https://example.test/news"},
      {"HTTPS://User:pw@Example.Test:8443/a/b#access_token=SECRET",
       "https://example.test:8443/a/b"},
      {"https://example.test?q=1", "https://example.test"},
      {"no address here", "(no address)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(UrlWithoutQuery(c.url), c.shown) << c.url;
  }
}

}  // namespace
