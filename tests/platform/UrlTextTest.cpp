#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/UrlText.h"

namespace {

TEST(UrlTextTest, PercentEncodingLeavesOnlyUnreservedBytesAndComesBackWhole) {
  const struct {
    std::string text;
    std::string encoded;
  } cases[] = {
      {"a@b.c", "a%40b.c"},
      {"a+b@c.d", "a%2Bb%40c.d"},
      {"x&y=z", "x%26y%3Dz"},
      {"\xC3\xA9 ~_-.", "%C3%A9%20~_-."},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PercentEncode(c.text), c.encoded) << c.text;
    EXPECT_EQ(PercentDecode(c.encoded), c.text) << c.encoded;
  }
}

TEST(UrlTextTest, BrokenEscapesStayAsTheyAre) {
  EXPECT_EQ(PercentDecode("100%"), "100%");
  EXPECT_EQ(PercentDecode("%4"), "%4");
  EXPECT_EQ(PercentDecode("%zz%41"), "%zzA");
}

TEST(UrlTextTest, QueryKeepsKeysEscapedUnescapesValuesAndSkipsPiecesWithoutEquals) {
  const struct {
    std::string query;
    std::map<std::string, std::string> params;
  } cases[] = {
      {"request=123&to%5B0%5D=4", {{"request", "123"}, {"to%5B0%5D", "4"}}},
      {"post_id=1_2&msg=a%20b%26c", {{"post_id", "1_2"}, {"msg", "a b&c"}}},
      {"lonely&error_code=110", {{"error_code", "110"}}},
      {"a=1=2&a=3", {{"a", "3"}}},
      {"a=1=2", {{"a", "1"}}},
      {"=v&&k=", {{"", "v"}, {"k", ""}}},
      {"", {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParseUrlQuery(c.query), c.params) << c.query;
  }
}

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
