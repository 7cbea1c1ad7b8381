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
    EXPECT_EQ(UrlForLog(c.url), c.logged) << c.url;
  }
}

}  // namespace
