/*
 * Checks the shell's OAuth 1.0 signing against the RFC 5849 examples: the signature base string,
 * HMAC-SHA1 signatures, and the full Authorization header for a fixed nonce and clock. Headers
 * built by the client are read back with OAuthHeaderParameters, so a signature can be recomputed
 * from exactly the parameters the header carries. A last test checks the nonces MakeNonce hands
 * out.
 */
#include <gtest/gtest.h>

#include <set>

#include "OAuthHeader.h"
#include "shell/OAuthSignature.h"

namespace {

TEST(OAuthSignature, TheBaseStringMatchesTheRfcExample) {
  // RFC 5849, section 3.4.1.1: query and form parameters with escapes, '+' and empty values.
  const std::string base = SignatureBaseString(
      "post", "HTTP://Example.com:80/request?b5=%3D%253D&a3=a&c%40=&a2=r%20b#frag", "c2&a3=2+q",
      {{"oauth_consumer_key", "9djdj82h48djs9d2"},
       {"oauth_token", "kkg2d1bg8f75shh5"},
       {"oauth_signature_method", "HMAC-SHA1"},
       {"oauth_timestamp", "137131201"},
       {"oauth_nonce", "7d8f3e4a"}});
  // The expected string shows the normalising. The method is upper-cased, scheme and host are
  // lower-cased, and port 80 and the fragment are dropped. Query and body parameters are merged
  // and sorted after encoding, so c%40 comes before c2 because '%' sorts before '2', and the two
  // a3 values sort by value, 2%20q before a.
  EXPECT_EQ(base,
            "POST&http%3A%2F%2Fexample.com%2Frequest&a2%3Dr%2520b%26a3%3D2%2520q%26a3%3Da%26b5%3D%"
            "253D%25253D%26c%2540%3D%26c2%3D%26oauth_consumer_key%3D9djdj82h48djs9d2%26oauth_nonce%"
            "3D7d8f3e4a%26oauth_signature_method%3DHMAC-SHA1%26oauth_timestamp%3D137131201%26oauth_"
            "token%3Dkkg2d1bg8f75shh5");
}

// One example request: its oauth parameters without a signature, the token secret that joins the
// consumer secret in the HMAC key, and the expected Base64 signature.
struct SignatureCase {
  const char* method;
  const char* url;
  FormFields oauth;
  const char* tokenSecret;
  const char* signature;
};

TEST(OAuthSignature, SignaturesMatchTheRfcExamples) {
  // RFC 5849, section 1.2: the token request and the protected resource request, under the
  // consumer secret "kd24iq12o263ja94".
  const SignatureCase cases[] = {
      {"POST",
       "https://photos.example.net/token",
       {{"oauth_consumer_key", "dpx95u4j0o4d8s18"},
        {"oauth_token", "hh8y41x9cueuliin"},
        {"oauth_signature_method", "HMAC-SHA1"},
        {"oauth_timestamp", "137131201"},
        {"oauth_nonce", "walatlh"},
        {"oauth_verifier", "hfdp7dh39dks9884"}},
       "hdhd0244k9j7ao03",
       "gKgrFCywp7rO0OXSjdot/IHF7IU="},
      {"GET",
       "http://photos.example.net/photos?file=vacation.jpg&size=original",
       {{"oauth_consumer_key", "dpx95u4j0o4d8s18"},
        {"oauth_token", "nnpp935s01sl7vtp"},
        {"oauth_signature_method", "HMAC-SHA1"},
        {"oauth_timestamp", "137131202"},
        {"oauth_nonce", "chapoH"}},
       "pfkkdhi9sl3r4s00",
       "MdpQcU8iPSUjWoN/UDMsK2sui9I="},
  };
  for (const SignatureCase& c : cases) {
    // No body, so only the query and oauth parameters enter the base string.
    const std::string base = SignatureBaseString(c.method, c.url, "", c.oauth);
    EXPECT_EQ(HmacSha1Signature(base, "kd24iq12o263ja94", c.tokenSecret), c.signature) << c.url;
  }
}

TEST(OAuthSignature, TheHeaderCarriesEveryParameterAndTheSignatureForTheFixedNonceAndClock) {
  // The protected resource example of OAuth Core 1.0, which also names the version.
  const OAuthKeys keys{"dpx95u4j0o4d8s18", "kd24iq12o263ja94", "nnpp935s01sl7vtp",
                       "pfkkdhi9sl3r4s00"};
  // The keys are the consumer key and secret, then the token and its secret. The fixed nonce and
  // timestamp make the output exact: parameters sorted by name, oauth_version added, and the
  // signature percent-encoded inside its quotes.
  const std::string header = OAuthAuthorizationHeader(
      "GET", "http://photos.example.net/photos?file=vacation.jpg&size=original", "", keys,
      "kllo9940pd9333jh", 1191242096);
  EXPECT_EQ(header,
            "OAuth oauth_consumer_key=\"dpx95u4j0o4d8s18\", oauth_nonce=\"kllo9940pd9333jh\", "
            "oauth_signature=\"tR3%2BTy81lMeYAr%2FFid0kMTYa%2FWM%3D\", "
            "oauth_signature_method=\"HMAC-SHA1\", oauth_timestamp=\"1191242096\", "
            "oauth_token=\"nnpp935s01sl7vtp\", oauth_version=\"1.0\"");
}

TEST(OAuthSignature, WithoutATokenTheHeaderNamesNoneAndSignsWithAnEmptyTokenSecret) {
  // No token and no token secret; the header's signature must equal one computed with an empty
  // token secret.
  const OAuthKeys keys{"key", "se&cret", "", ""};
  const std::string header =
      OAuthAuthorizationHeader("POST", "https://api.example/oauth/request_token", "", keys, "n", 5);
  const FormFields parameters = OAuthHeaderParameters(header);
  const std::string signature = FormValue(parameters, "oauth_signature");
  FormFields withoutSignature = parameters;
  std::erase_if(withoutSignature,
                [](const auto& field) { return field.first == "oauth_signature"; });
  EXPECT_EQ(FormValue(parameters, "oauth_token"), "");
  // The five left are the consumer key, nonce, signature method, timestamp and version, so no
  // oauth_token is named at all.
  EXPECT_EQ(withoutSignature.size(), 5u);
  EXPECT_EQ(signature,
            HmacSha1Signature(SignatureBaseString("POST", "https://api.example/oauth/request_token",
                                                  "", withoutSignature),
                              "se&cret", ""));
}

TEST(OAuthSignature, FormBodyParametersAreSigned) {
  const OAuthKeys keys{"key", "secret", "token", "token-secret"};
  const std::string url = "https://api.example/1/statuses/update.xml";
  // The bodies differ only in one escaped character; with the same keys, nonce and clock,
  // different signatures show that the body is signed.
  const std::string a = OAuthAuthorizationHeader("POST", url, "status=a%26b", keys, "n", 5);
  const std::string b = OAuthAuthorizationHeader("POST", url, "status=a%26c", keys, "n", 5);
  EXPECT_NE(FormValue(OAuthHeaderParameters(a), "oauth_signature"),
            FormValue(OAuthHeaderParameters(b), "oauth_signature"));
}

TEST(OAuthSignature, NoncesAreFreshHexDigits) {
  std::set<std::string> seen;
  for (int i = 0; i < 50; ++i) {
    const std::string nonce = MakeNonce();
    EXPECT_EQ(nonce.size(), 32u);
    EXPECT_EQ(nonce.find_first_not_of("0123456789abcdef"), std::string::npos);
    seen.insert(nonce);
  }
  // Fifty distinct entries in the set: no nonce repeated within the run.
  EXPECT_EQ(seen.size(), 50u);
}

}  // namespace
