/*
 * Checks percent encoding, decoding and form bodies. Encoding keeps letters, digits and -._~ and
 * writes every other byte as upper-case %XX; decoding accepts either case of hex and leaves broken
 * escapes as written. PercentDecode's second argument turns '+' into a space, which ParseForm
 * applies to the answers it reads.
 */
#include <gtest/gtest.h>

#include "shell/FormEncoding.h"

namespace {

struct EncodingCase {
  const char* text;
  const char* encoded;
};

TEST(FormEncoding, PercentEncodingKeepsOnlyTheUnreservedCharacters) {
  const EncodingCase cases[] = {
      {"AZaz09-._~", "AZaz09-._~"}, {"a b", "a%20b"},
      {"&=+%", "%26%3D%2B%25"},     {"session[password]", "session%5Bpassword%5D"},
      {"\xC3\xBC", "%C3%BC"},  // a UTF-8 letter, byte by byte, upper-case hex
      {"/?#*", "%2F%3F%23%2A"},     {"", ""},
  };
  for (const EncodingCase& c : cases) {
    EXPECT_EQ(PercentEncode(c.text), c.encoded) << c.text;
    // Decoding without the plus rule must restore each encoded case exactly.
    EXPECT_EQ(PercentDecode(c.encoded, false), c.text) << c.encoded;
  }
}

TEST(FormEncoding, DecodingLeavesBrokenEscapesAsTheyStand) {
  const EncodingCase cases[] = {
      {"%", "%"},   {"%4", "%4"},       {"a%zz", "a%zz"},
      {"%2", "%2"}, {"100%25", "100%"}, {"%c3%bc", "\xC3\xBC"},
  };
  for (const EncodingCase& c : cases) {
    EXPECT_EQ(PercentDecode(c.text, true), c.encoded) << c.text;
  }
  // The plus rule alone decides whether '+' becomes a space.
  EXPECT_EQ(PercentDecode("a+b", true), "a b");
  EXPECT_EQ(PercentDecode("a+b", false), "a+b");
}

TEST(FormEncoding, FormsRoundTripAndParseLikeAServiceAnswer) {
  const FormFields fields = {{"name", "a&b=c"}, {"pass word", "p+q% r"}, {"empty", ""}};
  const std::string body = FormBody(fields);
  EXPECT_EQ(body, "name=a%26b%3Dc&pass%20word=p%2Bq%25%20r&empty=");
  EXPECT_EQ(ParseForm(body), fields);

  // Empty pairs between && are skipped, a key without '=' gets an empty value, and '+' decodes to
  // a space.
  const FormFields answer = ParseForm("oauth_token=t%2F1&&flag&oauth_token_secret=s+1&x=");
  EXPECT_EQ(
      answer,
      (FormFields{{"oauth_token", "t/1"}, {"flag", ""}, {"oauth_token_secret", "s 1"}, {"x", ""}}));
  EXPECT_EQ(FormValue(answer, "oauth_token_secret"), "s 1");
  // A missing key gives an empty string, the same as a key with an empty value.
  EXPECT_EQ(FormValue(answer, "missing"), "");
  EXPECT_TRUE(ParseForm("").empty());
}

}  // namespace
